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

    // Every primitive in one vertex buffer, triangle by triangle, each with its own normal.
    std::vector<float> vertices;
    for (int k = 0; k < kPrimitiveCount; ++k) {
        const std::vector<float> flat = FlatVertices(BuildPrimitive(static_cast<engine::Primitive>(k)));
        mRanges[k] = {static_cast<GLint>(vertices.size() / 7), static_cast<GLsizei>(flat.size() / 7)};
        vertices.insert(vertices.end(), flat.begin(), flat.end());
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
    glGenBuffers(1, &mInstances);
    glBindVertexArray(0);
}

MeshPass::~MeshPass() {
    glDeleteBuffers(1, &mInstances);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

int MeshPass::DrawGroup(int rPrimitive, size_t rFirst, size_t rCount) {
    if (rCount == 0) return 0;
    const GLsizei stride = sizeof(Instance);
    const size_t base = rFirst * sizeof(Instance);
    auto at = [&](size_t rOffset) { return reinterpret_cast<const void*>(base + rOffset); };
    for (GLuint i = 0; i < 4; ++i) glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, stride, at(i * 16));
    for (GLuint i = 0; i < 3; ++i)
        glVertexAttribPointer(8 + i, 3, GL_FLOAT, GL_FALSE, stride, at(64 + i * 12));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(100));
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, at(116));
    const Range& r = mRanges[rPrimitive];
    glDrawArraysInstanced(GL_TRIANGLES, r.first, r.count, static_cast<GLsizei>(rCount));
    return 1;
}

size_t MeshPass::Prepare(const SceneDrawList& rList) {
    mScratch.clear();
    auto append = [&](const std::vector<MeshInstance>& rFrom) {
        for (const MeshInstance& m : rFrom) {
            Instance inst;
            std::memcpy(inst.model, glm::value_ptr(m.model), sizeof(inst.model));
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(m.model)));
            std::memcpy(inst.normal, glm::value_ptr(normal), sizeof(inst.normal));
            inst.color[0] = m.color.r;
            inst.color[1] = m.color.g;
            inst.color[2] = m.color.b;
            inst.color[3] = m.color.a;
            inst.aspect = m.capsuleAspect;
            mScratch.push_back(inst);
        }
    };
    for (int k = 0; k < kPrimitiveCount; ++k) {
        mOpaqueStart[k] = mScratch.size();
        mOpaqueCount[k] = rList.opaque[k].size();
        append(rList.opaque[k]);
    }
    for (int k = 0; k < kPrimitiveCount; ++k) {
        mTransparentStart[k] = mScratch.size();
        mTransparentCount[k] = rList.transparent[k].size();
        append(rList.transparent[k]);
    }
    return mScratch.size();
}

int MeshPass::Draw(const engine::Mat4& rViewProj, engine::Vec3 rCameraPos, const Lighting& rLight) {
    if (mScratch.empty()) return 0;
    mProgram.Use();
    glUniformMatrix4fv(mViewProj, 1, GL_FALSE, glm::value_ptr(rViewProj));
    glUniform3fv(mLightDir, 1, glm::value_ptr(rLight.direction));
    glUniform3fv(mLightColor, 1, glm::value_ptr(rLight.color));
    glUniform3fv(mSky, 1, glm::value_ptr(rLight.sky));
    glUniform3fv(mGround, 1, glm::value_ptr(rLight.ground));
    glUniform3fv(mCamera, 1, glm::value_ptr(rCameraPos));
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
    for (int k = 0; k < kPrimitiveCount; ++k) calls += DrawGroup(k, mOpaqueStart[k], mOpaqueCount[k]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int k = 0; k < kPrimitiveCount; ++k)
        calls += DrawGroup(k, mTransparentStart[k], mTransparentCount[k]);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform
