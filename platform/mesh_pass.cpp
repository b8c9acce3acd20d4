/*
 * Turns a scene's instances into a few batched draws. The constructor builds one static buffer
 * holding kBatch copies of each mesh, every vertex tagged with its copy number. Each frame,
 * Prepare culls the instances, sorts them into groups by mesh, pass and mirroring, and packs them
 * into mScratch; DrawOpaque uploads that and draws the first half of the groups, and
 * DrawTransparent draws the second half. The calls must come in that order, because
 * DrawTransparent reuses the uniforms and the buffer DrawOpaque has set.
 */
#include "platform/mesh_pass.h"

#include <algorithm>
#include <numeric>

#include <glm/gtc/type_ptr.hpp>

#include "platform/platform_error.h"
#include "platform/shaders.h"

namespace platform {

// glm stores columns, so the transpose makes t[i] the i-th row. The clip rule -w <= x, for
// example, becomes row 3 + row 0 >= 0, a plane in world space.
ViewVolume::ViewVolume(const engine::Mat4& rViewProj) {
    // From the rows of the projection (clip = M · p): -w <= x, y, z <= w.
    const engine::Mat4 t = glm::transpose(rViewProj);
    const engine::Vec4 raw[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (int i = 0; i < 6; ++i) {
        // Dividing by the normal's length makes a plane's result a true distance, which Sees can
        // compare with a radius.
        const float length = glm::length(engine::Vec3(raw[i]));
        planes[i] = length > 0.0f ? raw[i] / length : engine::Vec4(0, 0, 0, 1);  // a degenerate plane holds all
    }
}

// The radius is half the diagonal of the unit cube after scaling: 0.5 * sqrt(3), about 0.866, for
// an identity model. This relies on primitives lying within ±0.5 on each axis. The test is coarse:
// an instance just outside a corner of the volume may still be kept.
bool ViewVolume::Sees(const engine::Mat4& rModel) const {
    const engine::Vec3 centre(rModel[3]);
    const float radius = 0.5f * std::sqrt(glm::dot(engine::Vec3(rModel[0]), engine::Vec3(rModel[0])) +
                                          glm::dot(engine::Vec3(rModel[1]), engine::Vec3(rModel[1])) +
                                          glm::dot(engine::Vec3(rModel[2]), engine::Vec3(rModel[2])));
    for (const engine::Vec4& plane : planes)
        if (glm::dot(engine::Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

// Derives the planes again on each call; to test many instances against one view, build a
// ViewVolume once, as Prepare does.
bool InView(const engine::Mat4& rViewProj, const engine::Mat4& rModel) {
    return ViewVolume(rViewProj).Sees(rModel);
}

// Works in the box's own space, where the test is against a plain cube. A flattened box has no
// inverse and is turned down first.
bool BoxFillsFrame(const engine::Mat4& rViewProj, const engine::Mat4& rModel) {
    if (glm::determinant(glm::mat3(rModel)) == 0.0f) return false;
    // The frame's corners on the near and the far plane, in the box's own space (its faces
    // at ±0.5 on each axis).
    const engine::Mat4 clipToBox = glm::inverse(rModel) * glm::inverse(rViewProj);
    auto inBox = [&](float rX, float rY, float rZ) {
        const engine::Vec4 p = clipToBox * engine::Vec4(rX, rY, rZ, 1.0f);
        return engine::Vec3(p) / p.w;
    };
    engine::Vec3 nearCorner[4], farCorner[4];
    for (int i = 0; i < 4; ++i) {
        const float x = i & 1 ? 1.0f : -1.0f, y = i & 2 ? 1.0f : -1.0f;
        nearCorner[i] = inBox(x, y, -1.0f);
        farCorner[i] = inBox(x, y, 1.0f);
    }
    bool nearOutside = false;
    for (int axis = 0; axis < 3 && !nearOutside; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // The four near corners must lie beyond the same face. With side -1, a corner at -0.7
            // gives 0.7 > 0.5 and so is outside the low face.
            bool all = true;
            for (const engine::Vec3& c : nearCorner) all = all && c[axis] * side > 0.5f;
            nearOutside = nearOutside || all;
        }
    if (!nearOutside) return false;
    for (int i = 0; i < 4; ++i) {
        // Where the corner's ray, from the near plane (0) to the far plane (1), is inside the
        // box on every axis.
        const engine::Vec3 from = nearCorner[i], along = farCorner[i] - nearCorner[i];
        // Narrows the stretch of the ray inside the box, one axis at a time. From 2 along -4, the
        // faces are met at 0.625 and 0.375; after the swap the ray is inside from 0.375 to 0.625.
        float enter = 0.0f, leave = 1.0f;
        for (int axis = 0; axis < 3; ++axis) {
            // A ray parallel to this pair of faces is either outside them all the way or not
            // limited by them; dividing would blow up.
            if (std::fabs(along[axis]) < 1e-12f) {
                if (std::fabs(from[axis]) >= 0.5f) return false;
                continue;
            }
            float t0 = (-0.5f - from[axis]) / along[axis], t1 = (0.5f - from[axis]) / along[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
        }
        // An empty stretch means this corner's ray misses the box, so that corner of the frame is
        // not covered.
        if (!(enter < leave && enter < 1.0f)) return false;
    }
    return true;
}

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
    const GLuint block = glGetUniformBlockIndex(mProgram.Id(), "Instances");
    // Thrown before any buffer is generated, since the destructor does not run for a constructor
    // that throws.
    if (block == GL_INVALID_INDEX) throw PlatformError("the mesh shader has no Instances block");
    // Binding point 0 is the one DrawGroup binds its ranges to.
    glUniformBlockBinding(mProgram.Id(), block, 0);
    GLint align = 16;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
    align = std::max(align, 1);
    // Turns the byte alignment into whole instances of 64 bytes: 256 gives 256 / 64 = 4, and 16
    // gives 16 / 16 = 1.
    mAlignInstances = static_cast<size_t>(align) / std::gcd(static_cast<size_t>(align), sizeof(Instance));

    // Every primitive at every detail, kBatch copies of each, in one vertex buffer and one
    // index buffer. A vertex: x, y, z, cap, normal, copy.
    std::vector<float> vertices;
    std::vector<GLuint> indices;
    for (int mesh = 0; mesh < kMeshCount; ++mesh) {
        // The mesh number is primitive * kDetailCount + detail; Prepare composes it the same way.
        const PrimitiveMesh m = BuildPrimitive(static_cast<engine::Primitive>(mesh / kDetailCount),
                                               static_cast<Detail>(mesh % kDetailCount));
        // Copies of a mesh lie one after another, so n copies are drawn by taking n * count
        // indices from this offset.
        mRanges[mesh] = {indices.size() * sizeof(GLuint), static_cast<GLsizei>(m.indices.size())};
        for (int copy = 0; copy < kBatch; ++copy) {
            const auto base = static_cast<GLuint>(vertices.size() / 8);
            for (size_t v = 0; v < m.VertexCount(); ++v) {
                vertices.insert(vertices.end(), &m.vertices[v * 4], &m.vertices[v * 4 + 4]);
                vertices.insert(vertices.end(), &m.normals[v * 3], &m.normals[v * 3 + 3]);
                vertices.push_back(static_cast<float>(copy));
            }
            // Indices are widened to 32 bits because the copies of all meshes share one vertex
            // buffer, which can outgrow 16 bits.
            for (uint16_t i : m.indices) indices.push_back(base + i);
        }
    }
    // Undoes GroupIndex: the remainder drops the pass, the half gives the mesh and the odd bit the
    // mirroring. Group 5 is mesh 2, mirrored.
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
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glGenBuffers(1, &mIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);  // kept by the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Only named here; DrawOpaque gives it storage once the number of instances is known.
    glGenBuffers(1, &mInstances);
}

// Needs the GL context to be current still.
MeshPass::~MeshPass() {
    glDeleteBuffers(1, &mInstances);
    glDeleteBuffers(1, &mIndices);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

// Overwrites the result of the previous call. Clearing the groups keeps their memory, so steady
// scenes allocate little.
size_t MeshPass::Prepare(const SceneDrawList& rList, const MeshView& rView) {
    mView = rView;
    for (Group& g : mGroups) g.instances.clear();
    const ViewVolume volume(rView.viewProj);
    auto place = [&](const std::vector<MeshInstance>& rFrom, int rPrimitive, bool rTransparent) {
        const auto primitive = static_cast<engine::Primitive>(rPrimitive);
        for (const MeshInstance& m : rFrom) {
            // The determinant serves three ends: zero drops the instance, a negative sign marks it
            // mirrored, and its magnitude is the volume boxes are sorted by.
            const float det = glm::determinant(glm::mat3(m.model));
            if (det == 0.0f) continue;  // shrunk to nothing: nothing to see
            if (!volume.Sees(m.model)) continue;
            Instance inst;
            // Stored row by row, while glm indexes by column first. The fourth row is 0, 0, 0, 1
            // for a placement, so it is left out and ModelOf restores it.
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col) inst.rows[row * 4 + col] = m.model[col][row];
            inst.color[0] = m.color.r;
            inst.color[1] = m.color.g;
            inst.color[2] = m.color.b;
            inst.color[3] = m.color.a;
            const Detail detail = DetailFor(primitive, m.model, rView.cameraPos, rView.focalPixels);
            const int mesh = rPrimitive * kDetailCount + static_cast<int>(detail);
            mGroups[GroupIndex(mesh, rTransparent, det < 0.0f)].instances.push_back({inst, std::fabs(det)});
        }
    };
    for (int k = 0; k < kPrimitiveCount; ++k) {
        place(rList.opaque[k], k, false);
        place(rList.transparent[k], k, true);
    }
    const int box = static_cast<int>(engine::Primitive::Box);
    mFillsFrame = false;
    for (size_t g = 0; g < mGroups.size(); ++g) {
        std::vector<Entry>& boxes = mGroups[g].instances;
        if (mGroups[g].mesh / kDetailCount != box) continue;
        // Ascending volume puts the largest boxes at the end. Of each opaque box group at most the
        // last four are tested, so with ten boxes entries 9 down to 6, stopping at the first that
        // fills the frame. See-through boxes are sorted too but never tested, as they hide
        // nothing.
        std::sort(boxes.begin(), boxes.end(), [](const Entry& a, const Entry& b) { return a.size < b.size; });
        // The ground under everything, if any, is among the largest opaque boxes.
        if (g < mGroups.size() / 2)
            for (size_t k = boxes.size(); k > 0 && k + 4 > boxes.size() && !mFillsFrame; --k)
                mFillsFrame = BoxFillsFrame(rView.viewProj, ModelOf(boxes[k - 1].instance));
    }
    mScratch.clear();
    mTriangles = 0;
    size_t drawn = 0;
    for (Group& g : mGroups) {
        if (g.instances.empty()) continue;
        // Each batch starts where the buffer may be bound from.
        mScratch.resize((mScratch.size() + mAlignInstances - 1) / mAlignInstances * mAlignInstances);
        // With an alignment of 4, six entries packed so far have just been padded to eight, and
        // the group starts at 8. The padding is never drawn.
        g.first = mScratch.size();
        for (const Entry& e : g.instances) mScratch.push_back(e.instance);
        drawn += g.instances.size();
        mTriangles += g.instances.size() * static_cast<size_t>(mRanges[g.mesh].count / 3);
    }
    return drawn;
}

engine::Mat4 MeshPass::ModelOf(const Instance& rInstance) {
    engine::Mat4 m(1.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) m[col][row] = rInstance.rows[row * 4 + col];
    return m;
}

// Expects the program, the vertex array and the uploaded instances to be in place. It leaves
// culling and winding changed; both callers reset them after their last group.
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
    const Range& r = mRanges[rGroup.mesh];
    int calls = 0;
    // 300 instances take three draws of 128, 128 and 44.
    for (size_t done = 0; done < rGroup.instances.size(); done += kBatch) {
        const size_t count = std::min<size_t>(kBatch, rGroup.instances.size() - done);
        // The range spans the whole uniform block even when the last batch is smaller; the count
        // below limits which copies are drawn.
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, mInstances,
                          static_cast<GLintptr>((rGroup.first + done) * sizeof(Instance)),
                          static_cast<GLsizeiptr>(kBatch * sizeof(Instance)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count) * r.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(r.offset));
        ++calls;
    }
    return calls;
}

int MeshPass::DrawOpaque(const Lighting& rLight) {
    // Tests both passes' instances: with only see-through ones packed, the uniforms and the upload
    // below still happen, as DrawTransparent needs them.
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

    // A batch always binds kBatch entries, so the buffer has room for a full one past the last.
    glBindBuffer(GL_UNIFORM_BUFFER, mInstances);
    const size_t needed = mScratch.size() + kBatch;
    // Grows by half beyond the need and never shrinks: 872 packed entries need 1000, which gives
    // room for 1500. The smallest buffer holds 1024.
    if (needed > mCapacity) mCapacity = std::max<size_t>(needed * 3 / 2, 1024);
    // Asking for fresh storage each frame lets the driver leave the old one to draws still reading
    // it, instead of waiting for them.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(mCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(mScratch.size() * sizeof(Instance)),
                    mScratch.data());

    glBindVertexArray(mVao);
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Boxes last, smallest first: the floor, the walls and the big furniture are drawn once
    // what stands on them is, so the pixels hidden behind it are never shaded.
    const int box = static_cast<int>(engine::Primitive::Box);
    for (size_t g = 0; g < mGroups.size() / 2; ++g)
        if (mGroups[g].mesh / kDetailCount != box) calls += DrawGroup(mGroups[g]);
    for (size_t g = 0; g < mGroups.size() / 2; ++g)
        if (mGroups[g].mesh / kDetailCount == box) calls += DrawGroup(mGroups[g]);
    // Back to GL's default culling and winding, so later drawing does not inherit the last
    // group's.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    return calls;
}

// Valid only after DrawOpaque for the same Prepare. Groups are drawn in index order, not by
// distance from the camera.
int MeshPass::DrawTransparent() {
    if (mScratch.empty()) return 0;
    mProgram.Use();  // its uniforms are the opaque part's
    glBindVertexArray(mVao);
    glBindBuffer(GL_UNIFORM_BUFFER, mInstances);
    int calls = 0;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Still tested against the opaque depth, but not written, so one see-through surface does not
    // cut out another drawn after it.
    glDepthMask(GL_FALSE);
    for (size_t g = mGroups.size() / 2; g < mGroups.size(); ++g) calls += DrawGroup(mGroups[g]);
    // Must be on again before the next depth clear, which obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    return calls;
}

}  // namespace platform
