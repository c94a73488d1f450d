// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "PlayScript.h"

namespace zyurven::tool {
namespace {

using Kind = Action::Kind;

TEST(ParseScript, ReadsEveryActionWithItsLine)
{
    const ParseResult r = ParseScript("new 1; stock # deal a row; stock\n\n  move 0,3 3,0 \nundo;new -2147483648\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 5u);
    EXPECT_EQ(r.actions[0].kind, Kind::NewGame);
    EXPECT_EQ(r.actions[0].dealNumber, 1);
    EXPECT_EQ(r.actions[1].kind, Kind::Stock);
    EXPECT_EQ(r.actions[2].kind, Kind::Move);
    EXPECT_EQ(r.actions[2].first, (PileRef{0, 3}));
    EXPECT_EQ(r.actions[2].second, (PileRef{3, 0}));
    EXPECT_EQ(r.actions[2].line, 3);
    EXPECT_EQ(r.actions[3].kind, Kind::Undo);
    // -2147483647 - 1 spells the lowest int without a literal that overflows; "new" accepts it,
    // while 2147483648, one past the highest, is refused below.
    EXPECT_EQ(r.actions[4].dealNumber, -2147483647 - 1);
    EXPECT_EQ(r.actions[4].line, 4);
}

TEST(ParseScript, RefusesBadActionsNamingTheLine)
{
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump", "line 1: unknown action \"jump\""},
        {"new", "line 1: \"new\" needs a deal number"},
        {"stock\nnew 2147483648", "line 2: bad deal number \"2147483648\""},
        {"new 12x", "line 1: bad deal number \"12x\""},
        {"\n\nmove 0,1", "line 3: \"move\" needs two piles"},
        {"move 0,4 2,0", "line 1: bad pile \"0,4\""},
        {"move 5,0 2,0", "line 1: bad pile \"5,0\""},
        {"move 3,1 2,0", "line 1: bad pile \"3,1\""},
        {"move 0,1 2,", "line 1: bad pile \"2,\""},
        {"stock now", "line 1: unexpected \"now\" after \"stock\""},
        {"move 0,1 2,1 4,0", "line 1: unexpected \"4,0\""},
    };
    for (const auto& c : cases) {
        const ParseResult r = ParseScript(c.script);
        EXPECT_FALSE(r.ok()) << c.script;
        // rfind at position 0 returns 0 only when the error begins with the expected text, so more
        // may follow it.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.script << " gave: " << r.error;
        // A failed parse keeps no actions, not even those before the bad line, as with "stock" in
        // the third case.
        EXPECT_TRUE(r.actions.empty());
    }
}

TEST(ParseScript, CommentsRunToTheEndOfTheLine)
{
    const ParseResult r = ParseScript("# new 5; stock\nstock # ; jump\n#");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 1u);
    EXPECT_EQ(r.actions[0].line, 2);
}

}  // namespace
}  // namespace zyurven::tool
