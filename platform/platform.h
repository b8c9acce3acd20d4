#pragma once
/// platform/: the window, the renderer, text, audio and screenshots. It draws what the scene
/// holds (engine renderers, labels, animator parameters, the UI canvas) and knows no game class.
///   Window        SDL2 window (or a hidden one for offscreen frames), GL context, events → Input
///   Renderer      one frame of a World: meshes, blob shadows, sprites, labels, particles, UI
///   Audio         short synthesised sounds, played on engine::PlaySound requests
///   FramePacer    holds the loop to the game's target frame rate
///   SavePng       writes the last rendered frame to a PNG file
#include "platform/audio.h"
#include "platform/frame_pacer.h"
#include "platform/haptics.h"
#include "platform/platform_error.h"
#include "platform/renderer.h"
#include "platform/screenshot.h"
#include "platform/window.h"
