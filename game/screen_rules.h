// The rules every screen shares: the screen modes and their switch, the mouse sample, the
// click and hover tests, and the drawing of one picture element with its colour and angle
// helpers. Below every screen: it includes none of them.
#pragma once

#include <climits>

#include "platform/luna/luna.h"

// The screen shown. Only these values are ever stored.
struct GameMode {
    enum : int {
        Logo = 0,
        Title = 1,
        Play = 2,
        StageSelect = 3,
        Ending = 9,
    };
};

extern int g_mode;      // the mode whose steps run in this frame
extern int g_nextMode;  // the mode of the next frame
extern int g_modeEnter; // 1: the entry step of the mode entered is to run

extern LunaMouseData g_mouse; // this frame's sample
extern int g_prevLeft;        // buttons of the previous frame's sample
extern int g_prevRight;
extern float g_mouseXf; // the previous frame's position: every hit test and cursor uses it
extern float g_mouseYf;

extern float g_cursorScale;

extern RECT g_srcRect;
extern RECT g_dstRect;

// The left (right) button went down in this frame: up in the previous sample, down now.
bool LeftClicked();
bool RightClicked();

// The previous frame's mouse position lies strictly inside the box of half-width w and
// half-height h around (x, y).
bool MouseInBox(float x, float y, float w, float h);
// One frame of an item's hover value: +2 up to 12 inside its box, -2 down to 0 outside.
void StepHover(float& hover, bool inside);

// One picture element: SetRect of g_srcRect and g_dstRect, then DrawRotate at z 0 with the
// angle in degrees converted by LunaMath::DegToAngle. Nothing for a null texture.
void DrawQuad(CTexture* texture, int srcLeft, int srcTop, int srcRight, int srcBottom, int dstLeft,
              int dstTop, int dstRight, int dstBottom, D3DCOLOR color = 0xFFFFFFFF, int degrees = 0,
              LunaBlendMode blend = LunaBlendMode::Normal);

// The same with the source given as a cell of the image.
inline void DrawQuad(CTexture* texture, const RECT& cell, int dstLeft, int dstTop, int dstRight,
                     int dstBottom) {
    DrawQuad(texture, cell.left, cell.top, cell.right, cell.bottom, dstLeft, dstTop, dstRight,
             dstBottom);
}

// The hand pointer of the title and the stage select, 64 px at cursor scale 1, centred on
// the previous frame's mouse position.
void DrawHandCursor();

// The colour of a fade: alpha's low 8 bits over white.
inline D3DCOLOR FadeColor(int alpha) {
    return (static_cast<D3DCOLOR>(alpha & 0xFF) << 24) | 0x00FFFFFF;
}

// Pi as the game's arithmetic has it, in double.
constexpr double kPi = 3.1415926;

// atan2 in single precision, as every heading of the game is kept: float arguments and
// result, the work in double.
float Atan2f(float y, float x);

// A fresh random angle in radians, whole degrees: (rand() % 360) * kPi / 180, one draw.
float RandomAngle();

// Degrees for a sprite turned toward an angle in radians: (int)(radians * 180 / kPi + 90).
int SpriteDegrees(float radians);

// A float coordinate as the int a draw takes: truncated toward zero. Only an absurd stage
// file can give a value no int holds; it is held at the int range (NaN at 0) rather than
// converted with undefined behaviour.
inline int TruncateToInt(double value) {
    if (value > -2147483648.0 && value < 2147483648.0) {
        return static_cast<int>(value);
    }
    if (value != value) {
        return 0;
    }
    return value < 0.0 ? INT_MIN : INT_MAX;
}
