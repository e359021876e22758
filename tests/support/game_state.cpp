#include "tests/support/game_state.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "game/data_files.h"
#include "game/ending_screen.h"
#include "game/frame.h"
#include "game/hearts.h"
#include "game/logo_screen.h"
#include "game/play_records.h"
#include "game/resources.h"
#include "game/screen_rules.h"
#include "game/shell.h"
#include "game/stage_outcome.h"
#include "game/stage_entries.h"
#include "game/stage_select.h"
#include "game/title_screen.h"
#include "platform/luna/luna_test.h"
#include "sound/sound_setup.h"

namespace {

// All bits zero, as a global of plain data is before the program's first statement.
template <typename T> void Zero(T& value) {
    static_assert(std::is_trivially_copyable<T>::value, "plain data only");
    std::memset(&value, 0, sizeof value);
}

} // namespace

void ResetGameState() {
    // First, while nothing of the game points into it any more: the platform releases every
    // Luna object a test left, textures and sounds included.
    LunaTest::ResetPlatform();

    // frame
    g_mode = GameMode::Logo;
    g_nextMode = GameMode::Logo;
    Zero(g_modeEnter);
    Zero(g_mouse);
    Zero(g_prevLeft);
    Zero(g_prevRight);
    Zero(g_mouseXf);
    Zero(g_mouseYf);
    Zero(g_floorLoaded);
    Zero(g_cursorScale);
    Zero(g_srcRect);
    Zero(g_dstRect);

    // shell, resources and sound: pointers to what a test made, dropped
    Zero(g_states);
    Zero(g_stateIndex);
    Zero(g_config);
    for (const TextureSlot& slot : kTextureTable) {
        *slot.global = nullptr;
    }
    Zero(g_depthBuffer);
    Zero(g_ayame);
    Zero(g_bgm);
    Zero(g_se);

    // screens
    Zero(g_logoPhase);
    Zero(g_logoAlpha);
    Zero(g_logoTimer);
    Zero(g_titleItems);
    Zero(g_helpOpen);
    Zero(g_helpClosing);
    Zero(g_helpAlpha);
    Zero(g_creditOpen);
    Zero(g_creditClosing);
    Zero(g_creditAlpha);
    Zero(g_redBlood);
    Zero(g_stageEntries);
    Zero(g_backButton);
    Zero(g_selectedStage);
    Zero(g_heartTotal);
    Zero(g_selectTimer);
    Zero(g_endingTimer);
    Zero(g_endingPhase);
    Zero(g_endingAlpha);
    Zero(g_floorType);

    // play
    Zero(g_enemies);
    Zero(g_blasts);
    Zero(g_particles);
    FreeAllParticles(); // and the free-slot search starts from slot 0 again
    Zero(g_heartIcons);
    Zero(g_startBanner);
    Zero(g_gameOverBanner);
    Zero(g_clearBanner);
    Zero(g_stageFrame);
    Zero(g_paused);
    Zero(g_misses);
    Zero(g_cleared);
    Zero(g_clearTimer);
    Zero(g_gameOver);
    Zero(g_gameOverTimer);
    Zero(g_clearRating);
    Zero(g_heartCount);
    Zero(g_resultButtons);

    // The sequence of a rand never seeded is that of srand(1).
    std::srand(1);
}
