#include "platform/mesh_pass.h"

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/shaders.h"

namespace platform {

MeshPass::MeshPass(GlFlavour rFlavour)
    : mProgram(rFlavour, "mesh", shaders::kMeshVertex, shaders::kMeshFragment) {
    mViewProj = mProgram.Uniform("uViewProj");
    mLightDir = mProgram.Uniform("uLightDir");
    mLightColor = mProgram.Uniform("uLightColor");
    mSky = mProgram.Uniform("uSkyColor");
    mGround = mProgram.Uniform("uGroundColor");
    mCamera = mProgram.Uniform("uCameraPos");
    mFog = mProgram.Uniform("uFogColor");
    mFogRange = mProgram.Uniform("uFogRange");

    // Every primitive at every detail in one vertex buffer and one index buffer:
    // x, y, z, cap, round normal.
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    for (int mesh = 0; mesh < kMeshCount; ++mesh) {
        const PrimitiveMesh m =
            BuildPrimitive(static_cast<engine::Primitive>(mesh / kDetailCount), static_cast<Detail>(mesh % kDetailCount));
        const auto base = static_cast<uint16_t>(vertices.size() / 7);
        mRanges[mesh] = {indices.size() * sizeof(uint16_t), static_cast<GLsizei>(m.indices.size())};
        for (size_t v = 0; v < m.VertexCount(); ++v) {
            vertices.insert(vertices.end(), &m.vertices[v * 4], &m.vertices[v * 4 + 4]);
            vertices.insert(vertices.end(), &m.smooth[v * 3], &m.smooth[v * 3 + 3]);
        }
        for (uint16_t i : m.indices) indices.push_back(static_cast<uint16_t>(base + i));
    }
    for (size_t g = 0; g < mGroups.size(); ++g) {
        mGroups[g].mesh = static_cast<int>(g % (2 * kMeshCount)) / 2;
        mGroups[g].mirrored = g % 2 == 1;
    }

    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVertices);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glGenBuffers(1, &mIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);  // kept by the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mInstances);
    glBindVertexArray(0);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &mInstances);
    glDeleteBuffers(1, &mIndices);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

size_t MeshPass::Prepare(const SceneDrawList& rList, const MeshView& rView) {
    mView = rView;
    for (Group& g : mGroups) g.instances.clear();
    auto sort = [&](const std::vector<MeshInstance>& rFrom, int rPrimitive, bool rTransparent) {
        for (const MeshInstance& m : rFrom) {
            const glm::mat3 linear(m.model);
            const float det = glm::determinant(linear);
            if (det == 0.0f) continue;  // shrunk to nothing: nothing to see
            Instance inst;
            std::memcpy(inst.model, glm::value_ptr(m.model), sizeof(inst.model));
            const glm::mat3 normal = glm::transpose(glm::inverse(linear));
            std::memcpy(inst.normal, glm::value_ptr(normal), sizeof(inst.normal));
            inst.color[0] = m.color.r;
            inst.color[1] = m.color.g;
            inst.color[2] = m.color.b;
            inst.color[3] = m.color.a;
            inst.aspect = m.capsuleAspect;
            const auto primitive = static_cast<engine::Primitive>(rPrimitive);
            const Detail detail = DetailFor(primitive, m.model, rView.cameraPos, rView.focalPixels);
            const int mesh = rPrimitive * kDetailCount + static_cast<int>(detail);
            mGroups[GroupIndex(mesh, rTransparent, det < 0.0f)].instances.push_back(inst);
        }
    };
    for (int k = 0; k < kPrimitiveCount; ++k) {
        sort(rList.opaque[k], k, false);
        sort(rList.transparent[k], k, true);
    }
    mScratch.clear();
    for (Group& g : mGroups) {
        g.first = mScratch.size();
        mScratch.insert(mScratch.end(), g.instances.begin(), g.instances.end());
    }
    return mScratch.size();
}

int MeshPass::DrawGroup(const Group& rGroup) {
    if (rGroup.instances.empty()) return 0;
    // The view's mirror (see the renderer) turns outward faces clockwise on screen; a
    // mirrored instance turns them back.
    const bool plane = rGroup.mesh / kDetailCount == static_cast<int>(engine::Primitive::Plane);
    if (plane) {
        glDisable(GL_CULL_FACE);  // seen from both sides
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(rGroup.mirrored ? GL_CCW : GL_CW);
    }
    const GLsizei stride = sizeof(Instance);
    const size_t base = rGroup.first * sizeof(Instance);
    auto at = [&](size_t rOffset) { return reinterpret_cast<const void*>(base + rOffset); };
    for (GLuint i = 0; i < 4; ++i) glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 16));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, at(64 + i * 12));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(100));
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, at(116));
    const Range& r = mRanges[rGroup.mesh];
    glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(r.offset),
                            static_cast<GLsizei>(rGroup.instances.size()));
    return 1;
}

int MeshPass::Draw(const Lighting& rLight) {
    if (mScratch.empty()) return 0;
    mProgram.Use();
    glUniformMatrix4fv(mViewProj, 1, GL_FALSE, glm::value_ptr(mView.viewProj));
    glUniform3fv(mLightDir, 1, glm::value_ptr(rLight.direction));
    glUniform3fv(mLightColor, 1, glm::value_ptr(rLight.color));
    glUniform3fv(mSky, 1, glm::value_ptr(rLight.sky));
    glUniform3fv(mGround, 1, glm::value_ptr(rLight.ground));
    glUniform3fv(mCamera, 1, glm::value_ptr(mView.cameraPos));
    glUniform3fv(mFog, 1, glm::value_ptr(rLight.fog));
    glUniform2fv(mFogRange, 1, glm::value_ptr(rLight.fogRange));

    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    if (mScratch.size() > mCapacity) mCapacity = std::max<size_t>(mScratch.size() * 3 / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mScratch.size() * sizeof(Instance)),
                    mScratch.data());
    for (GLuint i : {1u, 2u, 3u, 4u, 5u, 6u, 8u, 9u, 10u}) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }

    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    const size_t opaqueGroups = mGroups.size() / 2;
    for (size_t g = 0; g < opaqueGroups; ++g) calls += DrawGroup(mGroups[g]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t g = opaqueGroups; g < mGroups.size(); ++g) calls += DrawGroup(mGroups[g]);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform
