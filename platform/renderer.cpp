#include "platform/renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "platform/frame_target.h"
#include "platform/glyph_atlas.h"
#include "platform/pose_history.h"
#include "platform/poses.h"
#include "platform/quad_batch.h"
#include "platform/scene_collector.h"
#include "platform/screenshot.h"
#include "platform/ui_models.h"
#include "platform/ui_quads.h"
#include "platform/vignette_pass.h"
#include "platform/world_quads.h"

namespace platform {

namespace {

engine::Vec3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

/// Where the scene is seen from when it has no Camera: above and behind the origin.
engine::Mat4 DefaultCamera() {
    const engine::Vec3 eye(0, 16, -12), target(0, 0, 2);
    const engine::Quat q = engine::LookRotation(target - eye);
    return glm::translate(engine::Mat4(1.0f), eye) * glm::mat4_cast(q);
}

}  // namespace

Renderer::Renderer(GlFlavour rFlavour)
    : mTarget(std::make_unique<FrameTarget>()),
      mMeshes(std::make_unique<MeshPass>(rFlavour)),
      mQuads(std::make_unique<QuadBatch>(rFlavour)),
      mVignette(std::make_unique<VignettePass>(rFlavour)),
      mAtlas(std::make_unique<GlyphAtlas>(engine::UiFontPath(true), engine::UiFontPath(false),
                                          engine::IconFontPath())),
      mHistory(std::make_unique<PoseHistory>()),
      mPoses(std::make_unique<PoseAnimator>()),
      mCollector(std::make_unique<SceneCollector>()),
      mList(std::make_unique<SceneDrawList>()),
      mWorldQuads(std::make_unique<WorldQuads>()) {}

Renderer::~Renderer() = default;

void Renderer::RecordFixedStep(const engine::World& rWorld) {
    mHistory->Record(rWorld);
}

glm::ivec2 Renderer::FrameSize() const {
    return mTarget->Size();
}

void Renderer::Render(engine::World& rWorld, const engine::Time& rTime, glm::ivec2 rSize,
                      const RenderOptions& rOptions) {
    Prepare(rWorld, rTime, rSize, rOptions);
    Submit();
}

void Renderer::Prepare(engine::World& rWorld, const engine::Time& rTime, glm::ivec2 rSize,
                       const RenderOptions& rOptions) {
    mStats = {};
    const float delta = mLastTime < 0 ? 0.0f : static_cast<float>(rTime.time - mLastTime);
    mLastTime = rTime.time;
    mCollector->Collect(rWorld, mHistory.get(), *mPoses, rTime.time, rTime.fixedAlpha, delta, *mList);
    mStats.nodes = mList->nodes;

    // --- the camera (its node looks along +z; GL's eye space looks along -z) ---
    const engine::Camera* cam = mList->camera;
    const engine::Mat4 camWorld = cam ? mList->cameraWorld : DefaultCamera();
    const float fov = cam ? cam->fieldOfView : 40.0f;
    const float nearClip = cam ? std::max(0.01f, cam->nearClip) : 0.3f;
    const float farClip = cam ? std::max(nearClip + 1.0f, cam->farClip) : 200.0f;
    const engine::Color background = cam ? cam->background : engine::Color{0.55f, 0.78f, 0.93f, 1.0f};
    const float aspect = static_cast<float>(rSize.x) / static_cast<float>(std::max(1, rSize.y));
    // The mirror turns the scene's "x right, z forward" into GL's right-handed eye space; it
    // flips the winding on screen, which the mesh pass's culling allows for.
    const engine::Mat4 view = glm::scale(engine::Mat4(1.0f), engine::Vec3(1, 1, -1)) * glm::inverse(camWorld);
    const engine::Mat4 proj = glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
    const engine::Mat4 viewProj = proj * view;
    WorldView wv;
    wv.position = engine::Vec3(camWorld[3]);
    wv.right = glm::normalize(engine::Vec3(camWorld[0]));
    wv.up = glm::normalize(engine::Vec3(camWorld[1]));
    wv.forward = glm::normalize(engine::Vec3(camWorld[2]));

    // --- every quad of the frame, in one buffer: background, world, UI ---
    const engine::Vec3 top = Rgb(background);
    const engine::Vec3 bottom = glm::mix(top, engine::Vec3(1.0f, 0.95f, 0.86f), 0.45f);
    mLighting.fog = bottom;
    mAll.clear();
    QuadInstance bg;
    bg.Shape(QuadShape::Gradient);
    bg.center.z = 1.0f;  // the far plane
    bg.color = {bottom, 1};
    bg.color2 = {top, 1};
    mAll.push_back(bg);
    mWorldQuads->Build(*mList, wv, rTime.time, *mAtlas, mWorld);
    const size_t worldFirst = mAll.size();
    mAll.insert(mAll.end(), mWorld.begin(), mWorld.end());
    const size_t uiFirst = mAll.size();
    // The UI is laid out on the input's screen; drawn into a frame of another size, it scales.
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    const glm::ivec2 uiSize = screen.x >= 1 && screen.y >= 1 ? glm::ivec2(screen) : rSize;
    mUi.clear();
    if (rOptions.drawUi)
        BuildUiQuads(rWorld, *mAtlas, mUi, &mUiModels, uiSize, rSize);
    else
        mUiModels.clear();
    if (!rOptions.overlay.empty()) BuildOverlayText(rOptions.overlay, uiSize, *mAtlas, mUi);
    mAll.insert(mAll.end(), mUi.begin(), mUi.end());
    mStats.quads = mAll.size();
    MeshView meshView;
    meshView.viewProj = viewProj;
    meshView.cameraPos = wv.position;
    // Round things are cut to the pixels the scene is drawn with.
    const float sceneScale = std::clamp(rOptions.sceneScale, 0.1f, 1.0f);
    meshView.focalPixels = proj[1][1] * 0.5f * static_cast<float>(rSize.y) * sceneScale;
    mStats.meshInstances = mMeshes->Prepare(*mList, meshView);
    mStats.meshTriangles = mMeshes->Triangles();

    mFrame.size = rSize;
    mFrame.viewProj = viewProj;
    mFrame.ortho =
        glm::ortho(0.0f, static_cast<float>(uiSize.x), 0.0f, static_cast<float>(uiSize.y), -1.0f, 1.0f);
    mFrame.uiToPixels = engine::Vec2(rSize) / engine::Vec2(uiSize);
    mFrame.clear = top;
    mFrame.worldFirst = worldFirst;
    mFrame.uiFirst = uiFirst;
    mFrame.intoWindow = rOptions.intoWindow;
    mFrame.sceneScale = sceneScale;
}

void Renderer::Submit() {
    mAtlas->Upload();
    mTarget->Begin(mFrame.size, mFrame.intoWindow);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    mStats.groundFillsFrame = mMeshes->FillsFrame();
    // The colour is cleared though the ground may fill the frame: a clear costs the rasteriser
    // (which works in tiles) next to nothing, and spares a phone's tiled GPU reading the last
    // frame back in.
    glClearColor(mFrame.clear.x, mFrame.clear.y, mFrame.clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool smallerScene = mTarget->BeginScene(mFrame.sceneScale);
    if (smallerScene) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mQuads->Upload(mAll);

    mStats.drawCalls = mMeshes->DrawOpaque(mLighting);
    // The background goes behind what is drawn by now, at the far plane: only the pixels
    // nothing covers are shaded. When the ground alone fills the frame there are none, and
    // the rasteriser would still test every pixel of it against the depth.
    if (!mMeshes->FillsFrame()) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        mStats.drawCalls += mQuads->Draw(engine::Mat4(1.0f), mAtlas->Texture(), 0, 1);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
    }
    mStats.drawCalls += mMeshes->DrawTransparent();

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    mStats.drawCalls += mQuads->Draw(mFrame.viewProj, mAtlas->Texture(), mFrame.worldFirst, mWorld.size());
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The corners darken over the whole scene, under the UI.
    // A scene drawn smaller is stretched onto the frame, its corners darkened on the way.
    if (smallerScene) {
        mTarget->EndScene();
        mStats.drawCalls += mVignette->DrawStretched(mTarget->SceneTexture(), mLighting.vignette);
    } else {
        mStats.drawCalls += mVignette->Draw(mLighting.vignette);
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mStats.drawCalls +=
        mQuads->Draw(mFrame.ortho, mAtlas->Texture(), mFrame.uiFirst, mUi.size(), QuadLook{mFrame.uiToPixels});
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    mStats.drawCalls += DrawUiModels(*mMeshes, mLighting, mUiModels);
    mTarget->Resolve();
    glFlush();
}

bool Renderer::WaitDrawn(double rSeconds) {
    if (rSeconds <= 0) return false;
    // The fence is set only now, at the end of everything sent: setting one makes the game's
    // thread wait for the driver's thread to take all of it, which Submit must not.
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!drawn) return false;
    const GLenum status = glClientWaitSync(drawn, GL_SYNC_FLUSH_COMMANDS_BIT, static_cast<GLuint64>(rSeconds * 1e9));
    glDeleteSync(drawn);
    return status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED;
}

void Renderer::Present(glm::ivec2 rWindowSize) {
    mTarget->Present(rWindowSize);
}

std::vector<uint8_t> Renderer::ReadPixels() const {
    return mTarget->ReadPixels();
}

bool Renderer::SaveScreenshot(const std::string& rPath) const {
    if (mTarget->Size().x <= 0) {
        engine::log::Error("No frame was drawn, so there is no screenshot for {}", rPath);
        return false;
    }
    if (!SavePng(rPath, mTarget->Size(), ReadPixels())) {
        engine::log::Error("Could not write the screenshot to {}", rPath);
        return false;
    }
    engine::log::Info("Screenshot saved to {}", rPath);
    return true;
}

void Renderer::UseGlyphCache(const std::string& rPath) {
    mAtlas->UseCache(rPath);
}

void Renderer::KeepGlyphs() {
    mAtlas->KeepCache();
}

}  // namespace platform
