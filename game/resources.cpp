// The game's 34 textures and the depth buffer, all made in the first frame of state 0.
#include "resources.h"

#include "imaging/texture_loader.h"
#include "states.h"

// Holds the texture pointers and the depth buffer as globals for the drawing code, and fills them
// in one pass. A table pairs each image path with the address of its global, so the load is a
// plain loop over rows, and until it runs the pointers are null. State 0 runs that loop, then sets
// up the depth buffer, then asks for the main loop's state. DrawQuad returns early on a null
// texture, which is why a pointer left null costs only its picture.
CTexture* g_tex_bakuhu = nullptr;
CTexture* g_tex_stageselect_waku = nullptr;
CTexture* g_tex_zombie = nullptr;
CTexture* g_tex_gun = nullptr;
CTexture* g_tex_map = nullptr;
CTexture* g_tex_blood = nullptr;
CTexture* g_tex_shinzou = nullptr;
CTexture* g_tex_stageselect = nullptr;
CTexture* g_tex_stagetitle = nullptr;
CTexture* g_tex_blood_g = nullptr;
CTexture* g_tex_blood_v = nullptr;
CTexture* g_tex_blood_b = nullptr;
CTexture* g_tex_blood_u = nullptr;
CTexture* g_tex_blood_l = nullptr;
CTexture* g_tex_barabara_g = nullptr;
CTexture* g_tex_barabara_v = nullptr;
CTexture* g_tex_barabara_b = nullptr;
CTexture* g_tex_barabara_u = nullptr;
CTexture* g_tex_barabara_l = nullptr;
CTexture* g_tex_nata = nullptr;
CTexture* g_tex_title = nullptr;
CTexture* g_tex_title_bar = nullptr;
CTexture* g_tex_bg_black = nullptr;
CTexture* g_tex_bg_white = nullptr;
CTexture* g_tex_bomb = nullptr;
CTexture* g_tex_hand = nullptr;
CTexture* g_tex_map3 = nullptr;
CTexture* g_tex_map5 = nullptr;
CTexture* g_tex_stageselect_base = nullptr;
CTexture* g_tex_ending = nullptr;
CTexture* g_tex_logo_kvt_white = nullptr;
CTexture* g_tex_logo_qvo_white = nullptr;
CTexture* g_tex_title_help = nullptr;
CTexture* g_tex_title_credit = nullptr;

CSurface* g_depthBuffer = nullptr;

// Adding an image takes a global, its extern in the header, a row here and a higher kTextureCount.
// The count must match the rows: an extra row does not compile, while a missing one is zero-filled
// and Execute would then write through a null global.
const TextureSlot kTextureTable[kTextureCount] = {
    {"./image/bakuhu.png", &g_tex_bakuhu},
    {"./image/stageselect_waku.png", &g_tex_stageselect_waku},
    {"./image/zombie.png", &g_tex_zombie},
    {"./image/gun.png", &g_tex_gun},
    {"./image/map.png", &g_tex_map},
    {"./image/blood.png", &g_tex_blood},
    {"./image/shinzou.png", &g_tex_shinzou},
    {"./image/stageselect.png", &g_tex_stageselect},
    {"./image/stagetitle.png", &g_tex_stagetitle},
    {"./image/blood_g.png", &g_tex_blood_g},
    {"./image/blood_v.png", &g_tex_blood_v},
    {"./image/blood_b.png", &g_tex_blood_b},
    {"./image/blood_u.png", &g_tex_blood_u},
    {"./image/blood_l.png", &g_tex_blood_l},
    {"./image/barabara_g.png", &g_tex_barabara_g},
    {"./image/barabara_v.png", &g_tex_barabara_v},
    {"./image/barabara_b.png", &g_tex_barabara_b},
    {"./image/barabara_u.png", &g_tex_barabara_u},
    {"./image/barabara_l.png", &g_tex_barabara_l},
    {"./image/nata.png", &g_tex_nata},
    {"./image/title.png", &g_tex_title},
    {"./image/title_bar.png", &g_tex_title_bar},
    {"./image/bg_black.png", &g_tex_bg_black},
    {"./image/bg_white.png", &g_tex_bg_white},
    {"./image/bomb.png", &g_tex_bomb},
    {"./image/hand.png", &g_tex_hand},
    {"./image/map3.png", &g_tex_map3},
    {"./image/map5.png", &g_tex_map5},
    {"./image/stageselect_base.png", &g_tex_stageselect_base},
    {"./image/ending.png", &g_tex_ending},
    {"./image/logo_kvt_white.png", &g_tex_logo_kvt_white},
    {"./image/logo_qvo_white.png", &g_tex_logo_qvo_white},
    {"./image/title_help.png", &g_tex_title_help},
    {"./image/title_credit.png", &g_tex_title_credit},
};

namespace {
// The same 800 by 600 that GameInit gives Luna::SetScreenSize, so a change of screen size has to
// reach both places.
constexpr int kDepthWidth = 800;
constexpr int kDepthHeight = 600;
} // namespace

// Loads every texture in the table's order, installs the depth buffer and hands over to
// the main loop. No result is tested: a failed texture simply draws nothing.
int PrepareResourceState::Execute() {
    for (const TextureSlot& slot : kTextureTable) {
        *slot.global = CreateTextureFromFile(slot.path, 1, nullptr);
    }
    g_depthBuffer = CreateDepthBuffer(kDepthWidth, kDepthHeight, nullptr);
    // Without a buffer there is no object to call, so the step is skipped and the state change
    // still happens.
    if (g_depthBuffer != nullptr) {
        g_depthBuffer->SetDepthStencil();
    }
    // 1 is the slot of MainLoopState in g_states; GameMain stores what Execute returns in
    // g_stateIndex.
    return ChangeTo(1);
}
