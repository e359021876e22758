// The game's 34 textures, one global per image, loaded once by PrepareResourceState.
#pragma once

#include "platform/luna/luna.h"

// The names are the images' file names, some of them Japanese words: bakuhu (blast) the blast
// ring, nata (hatchet) the thrown hatchet, barabara (in pieces) the body parts, shinzou
// (heart) the heart icon, waku (frame) a frame for the select that is loaded but never drawn.
// The blood and body-part sheets come one per walker type, the suffix naming the type:
// _g zombie, _v bomb zombie, _b hatchet zombie, _u armoured zombie, _l civilian.
extern CTexture* g_tex_bakuhu;
extern CTexture* g_tex_stageselect_waku;
extern CTexture* g_tex_zombie;
extern CTexture* g_tex_gun;
extern CTexture* g_tex_map;
extern CTexture* g_tex_blood;
extern CTexture* g_tex_shinzou;
extern CTexture* g_tex_stageselect;
extern CTexture* g_tex_stagetitle;
extern CTexture* g_tex_blood_g;
extern CTexture* g_tex_blood_v;
extern CTexture* g_tex_blood_b;
extern CTexture* g_tex_blood_u;
extern CTexture* g_tex_blood_l;
extern CTexture* g_tex_barabara_g;
extern CTexture* g_tex_barabara_v;
extern CTexture* g_tex_barabara_b;
extern CTexture* g_tex_barabara_u;
extern CTexture* g_tex_barabara_l;
extern CTexture* g_tex_nata;
extern CTexture* g_tex_title;
extern CTexture* g_tex_title_bar;
extern CTexture* g_tex_bg_black;
extern CTexture* g_tex_bg_white;
extern CTexture* g_tex_bomb;
extern CTexture* g_tex_hand;
extern CTexture* g_tex_map3;
extern CTexture* g_tex_map5;
extern CTexture* g_tex_stageselect_base;
extern CTexture* g_tex_ending;
extern CTexture* g_tex_logo_kvt_white;
extern CTexture* g_tex_logo_qvo_white;
extern CTexture* g_tex_title_help;
extern CTexture* g_tex_title_credit;

extern CSurface* g_depthBuffer;

// Cells of the shared sheet stageselect.png that both the stage select and a stage's result
// draw.
constexpr RECT kFullHeartCell = {960, 64, 1024, 128};
constexpr RECT kEmptyHeartCell = {896, 0, 960, 64};
constexpr RECT kButtonPlateCell = {640, 64, 758, 96}; // the back and the result buttons

// One row of the load table: the image file and the global it fills, in load order.
struct TextureSlot {
    const char* path;
    CTexture** global;
};
constexpr int kTextureCount = 34;
extern const TextureSlot kTextureTable[kTextureCount];
