/*
 * Checks what sharing a text does with and without a video subsystem: one run only records the
 * text and says nothing was copied, the other reaches the real clipboard and times the notice on
 * screen. The tests depend on SDL's process-wide state, so each skips itself when that state does
 * not suit it.
 */
#include "engine/platform/share_sheet.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace rp {
namespace {

const char* kText = "Riverpaddle\nhttps://store.example/app?id=1";

TEST(ShareSheet, WithoutAWindowRecordsTheTextAndSaysNothingWasCopied) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "a window is already up in this process";
  Runtime rt;
  rt.log().setEcho(false);
  ShareSheet& sheet = ShareSheet::of(rt);
  sheet.share(kText);
  nlohmann::json probe;
  ASSERT_TRUE(sheet.probe("share", probe));
  EXPECT_EQ(probe, nlohmann::json({kText}));
  EXPECT_EQ(sheet.noticeText(), ShareSheet::kNotCopiedNotice);
}

TEST(ShareSheet, CopiesToTheClipboardAndTheNoticeRunsOutInRealTime) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
  {
    Runtime rt;
    rt.log().setEcho(false);
    rt.time().setTimeScale(0);  // the notice must clear even while the game is paused
    ShareSheet& sheet = ShareSheet::of(rt);
    sheet.share(kText);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, kText);
    // SDL hands out a copy of the clipboard that the caller must free.
    SDL_free(clip);
    EXPECT_EQ(sheet.noticeText(), ShareSheet::kCopiedNotice);
    for (int i = 0; i < 20; ++i) rt.frame(0.1f);  // 2 s of the notice's 2.5 s
    EXPECT_TRUE(sheet.noticeShowing());
    EXPECT_NEAR(sheet.noticeSecondsLeft(), 0.5f, 1e-3f);
    // These bring the total to 2.6 s, one frame past 2.5 s to absorb rounding.
    for (int i = 0; i < 6; ++i) rt.frame(0.1f);
    EXPECT_FALSE(sheet.noticeShowing());
    EXPECT_EQ(sheet.noticeText(), "");
  }
  // Balances the init above, after the inner block has destroyed the runtime.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace rp
