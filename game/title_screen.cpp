// The title: the picture, four items along the bottom (start, help, credits, quit) and the
// help and credit pictures that grow from the centre over a dimmed title.
#include "title_screen.h"

#include "resources.h"
#include "screen_rules.h"
#include "sound/sound_setup.h"
#include "stage_select.h"

TitleItem g_titleItems[4] = {};
int32_t g_helpOpen = 0;
int32_t g_helpClosing = 0;
float g_helpAlpha = 0.0f;
int32_t g_creditOpen = 0;
int32_t g_creditClosing = 0;
float g_creditAlpha = 0.0f;
int32_t g_redBlood = 0;

namespace {

constexpr int kStartItem = 0;
constexpr int kHelpItem = 1;
constexpr int kCreditItem = 2;
constexpr int kQuitItem = 3;
constexpr int kNoItem = -1;

constexpr float kItemHalfWidth = 70.0f;
constexpr float kItemHalfHeight = 16.0f;

// The overlay's alpha moves in double from the stored float; the fully open value is 0.8
// as a float, slightly above 0.8, which is what makes the open picture (79, 59, 720, 540).
constexpr double kOverlayStep = 0.05;
constexpr double kOverlayOpen = 0.8;

// The labels keep their place while the bars grow.
constexpr RECT kLabelRects[4] = {
    {110, 538, 206, 570},
    {269, 538, 365, 570},
    {430, 538, 526, 570},
    {588, 538, 684, 570},
};

// One frame of an open overlay: it grows, a click starts its closing, and it closes once
// its alpha has fallen below 0. The click frame adds and then takes away one step.
void StepOverlay(int32_t& open, int32_t& closing, float& alpha) {
    if (closing == 0) {
        alpha = static_cast<float>(alpha + kOverlayStep);
        if (alpha > kOverlayOpen) {
            alpha = static_cast<float>(kOverlayOpen);
        }
    }
    if (LeftClicked()) {
        closing = 1;
    }
    if (closing != 0) {
        alpha = static_cast<float>(alpha - kOverlayStep);
        if (alpha < 0.0) {
            alpha = 0.0f;
            open = 0;
            closing = 0;
        }
    }
}

// Hover for the four items, then the click on the one under the mouse.
void StepItems() {
    int picked = kNoItem;
    for (int i = 0; i < 4; ++i) {
        TitleItem& item = g_titleItems[i];
        if (item.visible != 1) {
            continue;
        }
        bool inside = MouseInBox(item.x, item.y, kItemHalfWidth, kItemHalfHeight);
        StepHover(item.hover, inside);
        if (inside) {
            picked = i;
        }
    }
    if (picked == kNoItem || !LeftClicked()) {
        return;
    }
    switch (picked) {
    case kStartItem:
        g_nextMode = GameMode::StageSelect;
        g_modeEnter = 1;
        g_selectTimer = 0;
        PlayEffect(kSeCursor11);
        if (g_mouse.right != 0) {
            g_redBlood = 1;
        }
        break;
    case kHelpItem:
        g_helpOpen = 1;
        g_helpClosing = 0;
        g_helpAlpha = 0.0f;
        PlayEffect(kSeCursor11);
        break;
    case kCreditItem:
        g_creditOpen = 1;
        g_creditClosing = 0;
        g_creditAlpha = 0.0f;
        PlayEffect(kSeCursor11);
        break;
    case kQuitItem:
        PlayEffect(kSeCursor11);
        Luna::Exit();
        break;
    }
}

// The dim layer and the picture of an open overlay at strength a.
void DrawOverlay(CTexture* picture, float a) {
    double strength = a;
    DrawQuad(g_tex_bg_black, 0, 0, 800, 600, 0, 0, 800, 600,
             FadeColor(static_cast<int>(strength * 255)));
    DrawQuad(picture, 0, 0, 800, 600, static_cast<int>(400 - 400 * strength),
             static_cast<int>(300 - 300 * strength), static_cast<int>(400 + 400 * strength),
             static_cast<int>(300 + 300 * strength));
}

} // namespace

// One frame of the title. The items are laid out only when entered from the logos; the
// stage select's back button returns without the entry step, so hovers are kept.
void UpdateTitle() {
    if (g_modeEnter == 1) {
        for (int i = 0; i < 4; ++i) {
            g_titleItems[i].visible = 1;
            g_titleItems[i].x = 160.0f + 160.0f * i;
            g_titleItems[i].y = 550.0f;
            g_titleItems[i].hover = 0.0f;
        }
        g_modeEnter = 0;
    }
    // An open overlay takes every click, so the one that closes it never reaches an item.
    if (g_helpOpen == 1) {
        StepOverlay(g_helpOpen, g_helpClosing, g_helpAlpha);
    } else if (g_creditOpen == 1) {
        StepOverlay(g_creditOpen, g_creditClosing, g_creditAlpha);
    } else {
        StepItems();
    }
}

// The title picture, the items, the cursor, then an open overlay over all of them.
void DrawTitle() {
    DrawQuad(g_tex_title, 0, 0, 800, 600, 0, 0, 800, 600);
    for (int i = 0; i < 4; ++i) {
        const TitleItem& item = g_titleItems[i];
        if (item.visible != 1) {
            continue;
        }
        float h = item.hover;
        DrawQuad(g_tex_title_bar, 0, 64 * i, 256, 64 * i + 64, static_cast<int>(item.x - 128 - h),
                 static_cast<int>(item.y - 32 - h), static_cast<int>(item.x + 128 + h),
                 static_cast<int>(item.y + 32 + h));
        const RECT& label = kLabelRects[i];
        DrawQuad(g_tex_stageselect, 640 + 96 * i, 224, 736 + 96 * i, 256, label.left, label.top,
                 label.right, label.bottom);
    }
    DrawHandCursor();
    if (g_helpOpen == 1) {
        DrawOverlay(g_tex_title_help, g_helpAlpha);
    }
    if (g_creditOpen == 1) {
        DrawOverlay(g_tex_title_credit, g_creditAlpha);
    }
}
