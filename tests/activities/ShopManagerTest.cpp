// The shop, gift and recipient menus: labels and their suffix order, enabled flags, and where each option
// leads.
#include <gtest/gtest.h>

#include <functional>

#include "ActivityScene.hpp"

namespace Cubiclove {
namespace {

using Entries = std::vector<std::pair<std::string, bool>>;
using Entry = std::pair<std::string, bool>;

// Holds a started scene and a counter of how often the back action ran. The helpers set absolute
// state through the managers' relative calls, so tests can name the value they want.
class ShopManagerTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. Clearing the log after Start leaves only
    // messages caused by the test itself.
    ShopManagerTest() {
        t.Start();
        t.log.Clear();
    }
    // AddMoney takes a difference, so the amount is negative when the balance has to fall: from
    // 300,000 to 1,000 it adds -299,000.
    void SetMoney(int money) { t.inventory->AddMoney(money - t.inventory->Money()); }
    void SetAffinity(const std::string& id, int value) {
        t.affinity->AddAffinity(id, value - t.affinity->GetAffinity(id));
    }
    // Goes through real purchases. The balance is topped up before each one so that price cannot
    // refuse it, and the original balance is put back at the end.
    void Own(const std::string& id, int count) {
        const int money = t.inventory->Money();
        for (int i = 0; i < count; ++i) {
            SetMoney(10000000);
            t.inventory->Buy(id);
        }
        SetMoney(money);
    }
    // The callback captures this fixture, so it must not be run after the test has ended.
    std::function<void()> CountingBack() {
        return [this] { ++backs; };
    }
    // Finds a row by the start of its label, since suffixes change with state. Without a match it
    // returns an empty, disabled entry, which makes the caller's comparison fail.
    Entry EntryFor(const std::string& prefix) const {
        for (const auto& e : t.Entries())
            if (e.first.rfind(prefix, 0) == 0) return e;
        return {"", false};
    }

    ActivityScene t;
    int backs = 0;
};

TEST_F(ShopManagerTest, ShopAtTheStartOfARun) {
    t.shop->ShowShop(CountingBack());
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "상점    소지금 ₩300,000");
    // The full catalogue in its fixed order. 300,000 covers everything but the ring, and the ring
    // shows the engagement note rather than the money note although it is also too dear.
    EXPECT_EQ(t.Entries(), (Entries{{"캔커피   ₩1,500", true},
                                    {"마카롱 세트   ₩12,000", true},
                                    {"핸드크림   ₩25,000", true},
                                    {"립스틱   ₩48,000", true},
                                    {"향수   ₩120,000  ♥세라 취향", true},
                                    {"인형 키링   ₩18,000  ♥초아 취향", true},
                                    {"생일 케이크   ₩35,000", true},
                                    {"커플링   ₩450,000  [약혼 단계부터]", false},
                                    {"숙취해소제   ₩8,000", true},
                                    {"우산   ₩15,000", true},
                                    {"돌아가기", true}}));
}

// One state of affinity, money and stock, with the single row expected from it. The item under
// test is taken from the expected label, so it has no field of its own.
struct ShopCase {
    const char* name;
    int seraAffinity;
    int money;
    const char* owned;  // item owned, or empty
    int ownedCount;
    Entry expected;
};

class ShopLabel : public ShopManagerTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopLabel, SuffixPrecedence) {
    const ShopCase& c = GetParam();
    SetAffinity(AffinityManager::SERA, c.seraAffinity);
    // Tests the first character, so an empty literal skips the purchase. Own hands back the
    // balance it found, and the case's money is set afterwards, before the menu is built.
    if (*c.owned) Own(c.owned, c.ownedCount);
    SetMoney(c.money);
    t.shop->ShowShop({});
    // Cuts the label at its first run of three spaces, so "향수   ₩120,000" gives "향수". Putting the
    // spaces back for the search stops a longer name with the same beginning from matching.
    const std::string name = c.expected.first.substr(0, c.expected.first.find("   "));
    EXPECT_EQ(EntryFor(name + "   "), c.expected);
}

// Pairs of cases sit on each limit: 120,000 buys the perfume and 119,999 does not; affinity 79 is
// before engagement and 80 is engaged. The owned count comes first, followed by either the money
// note or the favourite mark, not both. The ring keeps its engagement note when money alone is
// short.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopLabel,
    ::testing::Values(
        ShopCase{"FavouriteWhenAffordable", 0, 120000, "", 0, {"향수   ₩120,000  ♥세라 취향", true}},
        ShopCase{"ShortMoneyHidesTheFavourite", 0, 119999, "", 0, {"향수   ₩120,000  [소지금 부족]", false}},
        ShopCase{"RingBeforeEngagement", 79, 1000000, "", 0, {"커플링   ₩450,000  [약혼 단계부터]", false}},
        ShopCase{"RingEngagedButShortStillSaysEngagement",
                 80,
                 449999,
                 "",
                 0,
                 {"커플링   ₩450,000  [약혼 단계부터]", false}},
        ShopCase{"RingEngagedAndAffordable", 80, 450000, "", 0, {"커플링   ₩450,000", true}},
        ShopCase{"CountComesFirst", 0, 300000, "coffee", 2, {"캔커피   ₩1,500  (보유 2)", true}},
        ShopCase{"CountThenFavourite",
                 0,
                 300000,
                 "keyring",
                 1,
                 {"인형 키링   ₩18,000  (보유 1)  ♥초아 취향", true}},
        ShopCase{"CountThenShort", 0, 0, "perfume", 1, {"향수   ₩120,000  (보유 1)  [소지금 부족]", false}}),
    [](const ::testing::TestParamInfo<ShopCase>& p) { return std::string(p.param.name); });

TEST_F(ShopManagerTest, BuyingReopensTheShopWithNewMoneyAndCount) {
    SetMoney(130000);
    t.shop->ShowShop(CountingBack());
    t.Pick("향수   ₩120,000  ♥세라 취향");
    EXPECT_EQ(t.inventory->CountOf("perfume"), 1);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "상점    소지금 ₩10,000");
    // 130,000 less 120,000 leaves 10,000, so the reopened row gains a count and swaps the
    // favourite mark for the money note.
    EXPECT_EQ(EntryFor("향수"), (Entry{"향수   ₩120,000  (보유 1)  [소지금 부족]", false}));
    EXPECT_EQ(backs, 0);
    // The back action survives the reopen.
    t.Pick("돌아가기");
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(t.MenuOpen());
}

TEST_F(ShopManagerTest, PurchaseRefusedSinceTheMenuWasBuiltOnlyReopens) {
    t.shop->ShowShop({});
    // The open menu is not rebuilt by this change, so the coffee button keeps the enabled state it
    // got at 300,000.
    SetMoney(1000);
    t.log.Clear();
    // The button was enabled when built; the inventory refuses now.
    t.menu->ButtonFor(0)->GetComponent<Button>()->Click();
    EXPECT_EQ(t.inventory->CountOf("coffee"), 0);
    EXPECT_EQ(t.inventory->Money(), 1000);
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[상점] 구매 불가: coffee"));
    EXPECT_EQ(t.Title(), "상점    소지금 ₩1,000");
    EXPECT_EQ(EntryFor("캔커피"), (Entry{"캔커피   ₩1,500  [소지금 부족]", false}));
}

TEST_F(ShopManagerTest, GiftListWithNothingOwned) {
    t.shop->ShowGift(CountingBack());
    EXPECT_EQ(t.Title(), "누구에게 무엇을 줄까");
    EXPECT_EQ(t.Entries(), (Entries{{"가진 선물이 없다  [상점에서 먼저 구입]", false}, {"돌아가기", true}}));
    t.Pick("돌아가기");
    EXPECT_EQ(backs, 1);
}

TEST_F(ShopManagerTest, GiftListShowsOwnedItemsInCatalogueOrder) {
    // The keyring is bought first on purpose: the list still starts with the coffee, so purchase
    // order has no influence.
    Own("keyring", 1);
    Own("coffee", 2);
    t.shop->ShowGift({});
    EXPECT_EQ(t.Entries(),
              (Entries{{"캔커피  (보유 2)", true}, {"인형 키링  (보유 1)", true}, {"돌아가기", true}}));
}

TEST_F(ShopManagerTest, RecipientMenuMarksTheFavouriteAndTheHeroineWhoRefuses) {
    Own("perfume", 1);
    t.shop->ShowGift({});
    t.Pick("향수  (보유 1)");
    EXPECT_EQ(t.Title(), "향수을(를) 누구에게");
    EXPECT_EQ(t.Entries(), (Entries{{"세라  ♥ 취향 저격", true}, {"초아", true}, {"그만둔다", true}}));

    // Stopping leads back to the gift list. Picking the perfume again rebuilds the recipient menu,
    // which is what makes the new affinity visible.
    t.Pick("그만둔다");
    SetAffinity(AffinityManager::SERA, -1);
    t.Pick("향수  (보유 1)");
    EXPECT_EQ(t.Entries(),
              (Entries{{"세라  ♥ 취향 저격  [받지 않는다]", false}, {"초아", true}, {"그만둔다", true}}));
}

TEST_F(ShopManagerTest, GivingTheLastCopyReopensTheListWithoutIt) {
    Own("perfume", 1);
    Own("coffee", 1);
    t.shop->ShowGift(CountingBack());
    t.Pick("향수  (보유 1)");
    t.Pick("세라  ♥ 취향 저격");
    // The perfume is 세라's favourite and brings 12 points from a start of 0.
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::SERA), 12);
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[선물] 세라에게 향수 → +12"));
    EXPECT_EQ(t.Title(), "누구에게 무엇을 줄까");
    // The perfume's count fell to 0, so its row is gone, while the coffee is untouched.
    EXPECT_EQ(t.Entries(), (Entries{{"캔커피  (보유 1)", true}, {"돌아가기", true}}));
    EXPECT_EQ(backs, 0);
    t.Pick("돌아가기");
    EXPECT_EQ(backs, 1);
}

TEST_F(ShopManagerTest, GiftOfAnItemGoneSinceTheMenuWasBuiltLogsMinusOne) {
    Own("coffee", 1);
    t.shop->ShowGift({});
    t.Pick("캔커피  (보유 1)");
    // Uses up the only coffee behind the open recipient menu and earns 초아 her 2 points.
    t.inventory->Give("coffee", AffinityManager::CHOA);
    t.log.Clear();
    t.Pick("초아");
    // Give reports -1 when nothing is left. The log puts its plus sign before the number whatever
    // the sign, hence "+-1", and the affinity stays at the 2 points from the first gift.
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[선물] 초아에게 캔커피 → +-1"));
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::CHOA), 2);
}

TEST_F(ShopManagerTest, StoppingReturnsToTheGiftListNotToTheCaller) {
    Own("cake", 1);
    t.shop->ShowGift(CountingBack());
    t.Pick("생일 케이크  (보유 1)");
    t.Pick("그만둔다");
    EXPECT_EQ(backs, 0);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "누구에게 무엇을 줄까");
    // Choosing an item does not consume it; that happens once a recipient is picked.
    EXPECT_EQ(t.inventory->CountOf("cake"), 1);
    t.Pick("돌아가기");
    EXPECT_EQ(backs, 1);
}

TEST_F(ShopManagerTest, BackWithoutAnActionOnlyCloses) {
    // The empty braces make an empty std::function. Picking the way back must cope with that and
    // simply close the menu.
    t.shop->ShowShop({});
    t.Pick("돌아가기");
    EXPECT_FALSE(t.MenuOpen());
}

TEST(ShopManagerAlone, WithoutAnInventoryOnlyTheWayBackIsOffered) {
    ActivityScene t({.inventory = false});
    t.Start();
    t.shop->ShowShop({});
    // There is no balance to print, so the title ends after its label.
    EXPECT_EQ(t.Title(), "상점    소지금 ");
    EXPECT_EQ(t.Labels(), std::vector<std::string>{"돌아가기"});
    t.shop->ShowGift({});
    EXPECT_EQ(t.Entries(), (Entries{{"가진 선물이 없다  [상점에서 먼저 구입]", false}, {"돌아가기", true}}));
}

}  // namespace
}  // namespace Cubiclove
