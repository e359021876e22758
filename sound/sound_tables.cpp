// The music and effect tables: every sound the game can ask for, by row.
#include "sound/sound_setup.h"

namespace {
const char* const kMusicPack = "pack_m.dat";
const char* const kEffectPack = "./sound/sound_p.lsd";
} // namespace

// The tracks lie back to back from offset 0 to byte 706988.
const BgmEntry kBgmTable[kBgmCount] = {
    {kMusicPack, 0, 20355},       // stage-clear jingle, once
    {kMusicPack, 20355, 82902},   // ending, looping
    {kMusicPack, 103257, 101965}, // floor type 0, looping
    {kMusicPack, 205222, 101561}, // floor type 3, looping
    {kMusicPack, 306783, 101715}, // floor type 2, looping
    {kMusicPack, 408498, 125290}, // floor type 1, looping
    {kMusicPack, 533788, 56694},  // game over, once
    {kMusicPack, 590482, 116506}, // title and stage select, looping
};

const SeEntry kSeTable[kSeCount] = {
    {kEffectPack, "crash21"},       {kEffectPack, "puu35"},        {kEffectPack, "aug"},
    {kEffectPack, "cursor00_a"},    {kEffectPack, "cursor11"},     {kEffectPack, "hit56_a"},
    {kEffectPack, "hit57"},         {kEffectPack, "metal48"},      {kEffectPack, "pi53"},
    {kEffectPack, "pi56_a"},        {kEffectPack, "swing02"},      {kEffectPack, "women_aa"},
    {kEffectPack, "women_d_iihi"},  {kEffectPack, "women_d_ofu"},  {kEffectPack, "women_d_uguho"},
    {kEffectPack, "women_hau"},     {kEffectPack, "women_kyaa1"},  {kEffectPack, "zonbee_men_aa"},
    {kEffectPack, "zonbee_men_oo"}, {kEffectPack, "zonbee_sono1"}, {kEffectPack, "zonbee_sono2"},
    {kEffectPack, "zonbee_sono3"},  {kEffectPack, "zonbee_uaboy"}, {kEffectPack, "zonbee_1"},
    {kEffectPack, "zonbee_2"},      {kEffectPack, "zonbee_3"},     {kEffectPack, "zonbee_4"},
    {kEffectPack, "zonbee_6"},      {kEffectPack, "zonbee_7"},     {kEffectPack, "zonbee_8"},
    {kEffectPack, "zonbee_11"},     {kEffectPack, "zonbee_12"},    {kEffectPack, "hit70"},
    {kEffectPack, "metal32"},
};
