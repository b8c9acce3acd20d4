#pragma once
/// The UI toolkit (engine/ui). Panels are node trees under the root node "Canvas", written as
/// JSON templates (assets/resources/UIPrefabs/) with these components:
///   RectTransform          anchors, pivot, anchored position, size; screen rect from the chain
///   Canvas, CanvasScaler   the root (reference 1080×1920, match 0.5) and sorted sub-canvases
///   Image                  colour, shape (plain, rounded, circle, icon glyph), fill amount
///   Text                   UTF-8 text, font size, colour, alignment, bold; measured by FreeType
///   ModelImage             a small 3D model (meshes) drawn in the rectangle
///   RectMask2D             clips what lies below it (scroll views)
///   Button, Toggle, Slider taps, values and their callbacks (UiEvent)
///   ScrollRect             drag to scroll content; normalised positions
///   HorizontalLayoutGroup, GridLayoutGroup   place the children
/// and the services:
///   EventSystem            pointer down / up / click / drag events, IsPointerOverUi()
///   CollectUiDrawList      what to draw, in order (the renderer), RaycastAll / RaycastTop
///   MeasureText, LayoutText, UiFontPath, IconFontPath, IconCodepoint   text and icons
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/model_image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_types.h"
