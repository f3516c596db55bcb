// Money, items and the gift catalogue: purchases, the engagement rule, gifts, HUD and the save blob.
#include "state/InventoryManager.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "state/StateScene.hpp"

namespace Cubiclove {
namespace {

using Items = std::vector<std::pair<std::string, int>>;

// Checks InventoryManager's money, item list, gift catalogue and save blob by calling its public
// methods and reading back the balance, the listed items, the log and the OnChanged raises. An
// AffinityManager shares the scene, since the ring's sale depends on affinity and a gift changes
// it; tests that need it absent build their own StateScene. The references point into s, so s has
// to be the first member. The helpers SetMoney and Own prepare a state through the manager itself
// and raise OnChanged, so they come before any RaiseCounter.
struct InventoryFixture : ::testing::Test {
    StateScene s{{.affinity = true, .inventory = true, .flags = false, .ending = false}};
    InventoryManager& inv = *s.inventory;
    AffinityManager& aff = *s.affinity;
    CapturedLog& log = s.t.log;

    // Moves the balance by the difference: from 300000 to 48000 it adds -252000. AddMoney's floor
    // still applies, so a negative target would end at 0.
    void SetMoney(int money) { inv.AddMoney(money - inv.Money()); }
    // Loads a blob with the current money and one entry, which replaces every item held before.
    // This allows counts and ids that Buy would never produce, such as 0 or an id outside the
    // catalogue. The id is pasted in unescaped, so it must not contain quotes or backslashes.
    void Own(const std::string& id, int count) {
        inv.Deserialize(R"({"money":)" + std::to_string(inv.Money()) + R"(,"items":[{"id":")" + id +
                        R"(","count":)" + std::to_string(count) + "}]}");
    }
};

TEST_F(InventoryFixture, FreshRunHasStartMoneyAndNoItems) {
    EXPECT_EQ(InventoryManager::Instance(), &inv);
    EXPECT_EQ(inv.Money(), 300000);
    EXPECT_TRUE(inv.Items().empty());
    EXPECT_EQ(inv.HudText(), "₩ 300,000");
}

TEST(InventoryCreationTest, ResetsWithTheSceneSettings) {
    TestScene t;
    auto& inv = t.scene->CreateObject("GameState").AddComponent<InventoryManager>();
    // The settings are changed after the component is added but before Start, because the starting
    // reset is what copies startMoney into the balance.
    inv.startMoney = 1234;
    inv.weeklySalary = 10;
    t.Start();
    EXPECT_EQ(inv.Money(), 1234);
    inv.PayDay();
    EXPECT_EQ(inv.Money(), 1244);
}

TEST(GiftCatalogTest, HoldsTheTenItemsInOrder) {
    struct Row {
        const char* id;
        const char* name;
        int price, sera, choa;
        const char* favorite;
        bool engagement;
    };
    const std::vector<Row> expected = {
        {"coffee", "캔커피", 1500, 1, 2, "", false},
        {"macaron", "마카롱 세트", 12000, 2, 5, "", false},
        {"handcream", "핸드크림", 25000, 4, 3, "", false},
        {"lipstick", "립스틱", 48000, 7, 4, "", false},
        {"perfume", "향수", 120000, 12, 6, "세라", false},
        {"keyring", "인형 키링", 18000, 1, 9, "초아", false},
        {"cake", "생일 케이크", 35000, 5, 5, "", false},
        {"ring", "커플링", 450000, 20, 20, "", true},
        {"hangover", "숙취해소제", 8000, 0, 0, "", false},
        {"umbrella", "우산", 15000, 0, 0, "", false},
    };
    const std::vector<GiftItem>& all = InventoryManager::AllItems();
    // Has to stop the test on a mismatch, since the loop below indexes expected by the catalogue's
    // size.
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(all[i].id, expected[i].id);
        EXPECT_EQ(all[i].displayName, expected[i].name);
        EXPECT_EQ(all[i].price, expected[i].price);
        EXPECT_EQ(all[i].seraDelta, expected[i].sera);
        EXPECT_EQ(all[i].choaDelta, expected[i].choa);
        EXPECT_EQ(all[i].favoriteOf, expected[i].favorite);
        EXPECT_EQ(all[i].engagementOnly, expected[i].engagement);
        // Find hands out a pointer into the list AllItems returns, not a copy, so the addresses
        // must match.
        EXPECT_EQ(InventoryManager::Find(expected[i].id), &all[i]);
    }
    EXPECT_EQ(&InventoryManager::AllItems(), &all);
    EXPECT_EQ(InventoryManager::Find("Coffee"), nullptr);
    EXPECT_EQ(InventoryManager::Find(""), nullptr);
}

TEST_F(InventoryFixture, BuyPaysAddsLogsAndNotifies) {
    RaiseCounter raised(inv.OnChanged);
    EXPECT_TRUE(inv.Buy("macaron"));
    EXPECT_TRUE(inv.Buy("macaron"));
    // 300000 less twice 12000. Each purchase logs its own balance, 288,000 and then 276,000, and
    // raises once.
    EXPECT_EQ(inv.Money(), 276000);
    EXPECT_EQ(inv.CountOf("macaron"), 2);
    EXPECT_TRUE(inv.Has("macaron"));
    EXPECT_EQ(raised.count, 2);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[상점] 마카롱 세트 구매 (-12,000원) 잔액 288,000원",
                                        "[상점] 마카롱 세트 구매 (-12,000원) 잔액 276,000원"}));
    EXPECT_EQ(inv.HudText(), "₩ 276,000");
}

// The price may use up the whole balance; one won less, 47999, is refused in the next test.
TEST_F(InventoryFixture, BuyingWithExactlyThePriceLeavesZero) {
    SetMoney(48000);
    EXPECT_TRUE(inv.Buy("lipstick"));
    EXPECT_EQ(inv.Money(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[상점] 립스틱 구매 (-48,000원) 잔액 0원"));
    EXPECT_EQ(inv.HudText(), "₩ 0");
}

TEST_F(InventoryFixture, RefusedPurchasesChangeNothing) {
    SetMoney(47999);
    log.Clear();
    RaiseCounter raised(inv.OnChanged);
    EXPECT_FALSE(inv.CanBuy("lipstick"));
    EXPECT_FALSE(inv.Buy("lipstick"));
    // An unknown id and an empty one are refused like a price that is too high: one log line with
    // the id as given, and no raise.
    EXPECT_FALSE(inv.Buy("sports_car"));
    EXPECT_FALSE(inv.Buy(""));
    EXPECT_EQ(inv.Money(), 47999);
    EXPECT_TRUE(inv.Items().empty());
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[상점] 구매 불가: lipstick", "[상점] 구매 불가: sports_car",
                                        "[상점] 구매 불가: "}));
}

struct RingCase {
    int sera;
    int choa;
    int money;
    bool canBuy;
};

class RingTest : public InventoryFixture, public ::testing::WithParamInterface<RingCase> {};

// The ring needs either heroine at 80 or more, plus its price of 450000. Affinity is written
// straight into the state, so a row can hold values such as -50 without passing through the
// manager's own changes. CanBuy and Buy must agree on every row.
TEST_P(RingTest, NeedsOneHeroineEngagedAndTheMoney) {
    aff.State(AffinityManager::SERA)->affinity = GetParam().sera;
    aff.State(AffinityManager::CHOA)->affinity = GetParam().choa;
    SetMoney(GetParam().money);
    EXPECT_EQ(inv.CanBuy("ring"), GetParam().canBuy);
    EXPECT_EQ(inv.Buy("ring"), GetParam().canBuy);
    EXPECT_EQ(inv.CountOf("ring"), GetParam().canBuy ? 1 : 0);
    if (GetParam().canBuy) {
        EXPECT_EQ(inv.Money(), GetParam().money - 450000);
    }
}

// 79 and 79 fail whatever the money, because the two values are not added together. 95 and 95 fail
// by a single won. In the last row 94 on one side is enough despite -50 on the other.
INSTANTIATE_TEST_SUITE_P(Table, RingTest,
                         ::testing::Values(RingCase{79, 79, 2000000000, false}, RingCase{80, 0, 450000, true},
                                           RingCase{0, 80, 450000, true}, RingCase{100, -50, 500000, true},
                                           RingCase{95, 95, 449999, false}, RingCase{-50, 94, 450000, true}));

// With no AffinityManager the engagement condition cannot be met, so 10300000 won does not buy the
// ring. Ordinary items do not ask for it and stay on sale.
TEST(RingWithoutAffinityTest, IsNeverForSale) {
    StateScene s{{.affinity = false, .inventory = true, .flags = false, .ending = false}};
    s.inventory->AddMoney(10000000);
    EXPECT_FALSE(s.inventory->CanBuy("ring"));
    EXPECT_TRUE(s.inventory->CanBuy("coffee"));
}

TEST_F(InventoryFixture, MoneyNeverGoesBelowZero) {
    RaiseCounter raised(inv.OnChanged);
    // The balance is held between 0 and the largest int. 300000 - 1000000 stops at 0, payday adds
    // 400000, adding the largest int would overflow and stops at that value, and adding the
    // smallest int then gives -1, floored to 0. All four changes raise OnChanged and none is
    // logged.
    inv.AddMoney(-1000000);
    EXPECT_EQ(inv.Money(), 0);
    inv.PayDay();
    EXPECT_EQ(inv.Money(), 400000);
    inv.AddMoney(std::numeric_limits<int>::max());
    EXPECT_EQ(inv.Money(), std::numeric_limits<int>::max());
    inv.AddMoney(std::numeric_limits<int>::min());
    EXPECT_EQ(inv.Money(), 0);
    EXPECT_EQ(raised.count, 4);
    EXPECT_TRUE(log.lines.empty());
}

struct GiftCase {
    const char* item;
    const char* heroine;
    int gain;
    const char* line;
};

class GiveTest : public InventoryFixture, public ::testing::WithParamInterface<GiftCase> {};

// Two items are owned so that exactly one must be left. A gift raises both notifications once,
// even when the gain is 0, and writes the affinity line first, which is why the gift line is read
// at index 1.
TEST_P(GiveTest, TurnsTheItemIntoAffinity) {
    const GiftCase& c = GetParam();
    Own(c.item, 2);
    aff.State(c.heroine)->affinity = 10;
    log.Clear();
    RaiseCounter raisedInventory(inv.OnChanged);
    RaiseCounter raisedAffinity(aff.OnChanged);
    EXPECT_EQ(inv.Give(c.item, c.heroine), c.gain);
    EXPECT_EQ(inv.CountOf(c.item), 1);
    EXPECT_EQ(aff.GetAffinity(c.heroine), 10 + c.gain);
    EXPECT_EQ(raisedInventory.count, 1);
    EXPECT_EQ(raisedAffinity.count, 1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].message, c.line);
}

// A heroine's own favourite brings its full value with the extra note: 12 for 세라's perfume. Given
// to someone else, a favourite is worth less: perfume lists 6 for 초아 but yields 3, while the
// keyring's 1 for 세라 stays 1 and does not fall to 0. A name that is neither heroine gets 초아's
// numbers, as 민지 shows with 5 for the macaron and 3 for the perfume.
INSTANTIATE_TEST_SUITE_P(
    Favourites, GiveTest,
    ::testing::Values(GiftCase{"perfume", "세라", 12, "[선물] 세라에게 향수 → +12 (취향 저격)"},
                      GiftCase{"perfume", "초아", 3, "[선물] 초아에게 향수 → +3"},
                      GiftCase{"keyring", "초아", 9, "[선물] 초아에게 인형 키링 → +9 (취향 저격)"},
                      GiftCase{"keyring", "세라", 1, "[선물] 세라에게 인형 키링 → +1"},
                      GiftCase{"coffee", "세라", 1, "[선물] 세라에게 캔커피 → +1"},
                      GiftCase{"coffee", "초아", 2, "[선물] 초아에게 캔커피 → +2"},
                      GiftCase{"hangover", "세라", 0, "[선물] 세라에게 숙취해소제 → +0"},
                      GiftCase{"umbrella", "초아", 0, "[선물] 초아에게 우산 → +0"},
                      GiftCase{"ring", "초아", 20, "[선물] 초아에게 커플링 → +20"},
                      GiftCase{"macaron", "민지", 5, "[선물] 민지에게 마카롱 세트 → +5"},
                      GiftCase{"perfume", "민지", 3, "[선물] 민지에게 향수 → +3"}));

TEST_F(InventoryFixture, GiftLogsAfterTheAffinityLine) {
    Own("perfume", 1);
    log.Clear();
    inv.Give("perfume", AffinityManager::SERA);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[호감도] 세라 +12 → 12 (동료)",
                                                        "[선물] 세라에게 향수 → +12 (취향 저격)"}));
}

TEST_F(InventoryFixture, GivingWhatIsNotOwnedIsRefused) {
    // A listed item with count 0 and one never listed are refused alike. The result is -1 because
    // 0 is a valid gain, as with hangover.
    Own("coffee", 0);
    log.Clear();
    RaiseCounter raised(inv.OnChanged);
    EXPECT_EQ(inv.Give("coffee", AffinityManager::SERA), -1);
    EXPECT_EQ(inv.Give("cake", AffinityManager::SERA), -1);
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(aff.GetAffinity(AffinityManager::SERA), 0);
    EXPECT_EQ(inv.Items(), (Items{{"coffee", 0}}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[선물] 미보유: coffee", "[선물] 미보유: cake"}));
}

TEST_F(InventoryFixture, AnOwnedItemOutsideTheCatalogueIsRefusedLikeOneNotOwned) {
    // Loading accepts an id the catalogue lacks, and Give refuses it without using any up, so the
    // count stays at 3.
    Own("mystery", 3);
    log.Clear();
    EXPECT_EQ(inv.Give("mystery", AffinityManager::SERA), -1);
    EXPECT_EQ(inv.CountOf("mystery"), 3);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[선물] 미보유: mystery"}));
}

TEST_F(InventoryFixture, AGiftForNobodyKeepsTheItem) {
    Own("coffee", 1);
    log.Clear();
    RaiseCounter raised(inv.OnChanged);
    // The recipient is checked before the item is taken, so a refused gift costs nothing and
    // raises nothing.
    EXPECT_EQ(inv.Give("coffee", ""), -1);
    EXPECT_EQ(inv.CountOf("coffee"), 1);
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[선물] 받을 사람이 없음: coffee"}));
}

TEST(GiveWithoutAffinityTest, StillHandsTheItemOver) {
    StateScene s{{.affinity = false, .inventory = true, .flags = false, .ending = false}};
    ASSERT_TRUE(s.inventory->Buy("coffee"));
    s.t.log.Clear();
    // The gain is still reported and the item used up, although there is no manager to add the 2
    // points to.
    EXPECT_EQ(s.inventory->Give("coffee", AffinityManager::CHOA), 2);
    EXPECT_EQ(s.inventory->CountOf("coffee"), 0);
    EXPECT_EQ(s.t.log.Messages(), (std::vector<std::string>{"[선물] 초아에게 캔커피 → +2"}));
}

TEST_F(InventoryFixture, ItemsGivenAwayStayListedButLeaveTheSave) {
    ASSERT_TRUE(inv.Buy("coffee"));
    ASSERT_TRUE(inv.Buy("cake"));
    ASSERT_EQ(inv.Give("coffee", AffinityManager::SERA), 1);
    EXPECT_EQ(inv.Items(), (Items{{"coffee", 0}, {"cake", 1}}));
    // 300000 - 1500 - 35000 = 263500. The coffee entry remains in Items with count 0 but is left
    // out of the blob.
    EXPECT_EQ(inv.Serialize(), R"({"money":263500,"items":[{"id":"cake","count":1}]})");
    // Buying again keeps the first position.
    ASSERT_TRUE(inv.Buy("coffee"));
    EXPECT_EQ(inv.Items(), (Items{{"coffee", 1}, {"cake", 1}}));
}

TEST_F(InventoryFixture, BlobRoundTrip) {
    ASSERT_TRUE(inv.Buy("umbrella"));
    ASSERT_TRUE(inv.Buy("coffee"));
    ASSERT_TRUE(inv.Buy("umbrella"));
    const std::string blob = inv.Serialize();
    EXPECT_EQ(blob, R"({"money":268500,"items":[{"id":"umbrella","count":2},{"id":"coffee","count":1}]})");
    inv.ResetAll();
    // The cake lowers the money and adds an item the blob lacks, so the checks after loading fail
    // if anything is merged or kept.
    ASSERT_TRUE(inv.Buy("cake"));
    RaiseCounter raised(inv.OnChanged);
    inv.Deserialize(blob);
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(inv.Money(), 268500);
    EXPECT_EQ(inv.Items(), (Items{{"umbrella", 2}, {"coffee", 1}}));
    EXPECT_EQ(inv.Serialize(), blob);
}

TEST_F(InventoryFixture, LoadTakesValuesAsStored) {
    inv.Deserialize(R"({"money":-5,"items":[{"id":"coffee","count":-2},{"count":4},{"id":"cake","count":0},)"
                    R"({"id":"coffee","count":7}]})");
    // Neither the floor at 0 nor a lower limit on counts applies while loading. The later coffee
    // entry replaces -2 with 7 and does not add to it, keeping the first place.
    EXPECT_EQ(inv.Money(), -5);
    EXPECT_EQ(inv.Items(), (Items{{"coffee", 7}, {"cake", 0}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[소지품] id가 없는 항목 1개를 건너뛴다"));
    // The next change floors the money again.
    inv.AddMoney(0);
    EXPECT_EQ(inv.Money(), 0);
}

// A field missing from a readable blob is reset, not kept: without items the coffee goes, and
// without money the 77 becomes 0.
TEST_F(InventoryFixture, LoadWithoutItemsClearsThem) {
    ASSERT_TRUE(inv.Buy("coffee"));
    inv.Deserialize(R"({"money":77})");
    EXPECT_EQ(inv.Money(), 77);
    EXPECT_TRUE(inv.Items().empty());
    inv.Deserialize(R"({"items":[{"id":"cake","count":1}]})");
    EXPECT_EQ(inv.Money(), 0);
    EXPECT_EQ(inv.Items(), (Items{{"cake", 1}}));
}

class DamagedInventoryBlobTest : public InventoryFixture,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedInventoryBlobTest, LeavesMoneyAndItemsUntouched) {
    ASSERT_TRUE(inv.Buy("keyring"));
    // Comparing whole blobs covers the money as well, here 300000 - 18000 = 282000.
    const std::string before = inv.Serialize();
    log.Clear();
    RaiseCounter raised(inv.OnChanged);
    inv.Deserialize(GetParam());
    EXPECT_EQ(inv.Serialize(), before);
    EXPECT_EQ(inv.Items(), (Items{{"keyring", 1}}));
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[소지품] 세이브 데이터를 읽을 수 없어 무시한다"));
}

// The second row holds valid money and an item but lacks its closing brace, so a loader that
// applied fields while reading would be caught. "[]" and "7" parse as JSON but are not objects.
INSTANTIATE_TEST_SUITE_P(Table, DamagedInventoryBlobTest,
                         ::testing::Values("{", R"({"money":5,"items":[{"id":"coffee","count":1}])", "[]",
                                           "7", "money=5"));

TEST_F(InventoryFixture, EmptyTextChangesNothing) {
    ASSERT_TRUE(inv.Buy("keyring"));
    log.Clear();
    RaiseCounter raised(inv.OnChanged);
    // Differs from a damaged blob in staying silent: no warning, and still no raise.
    inv.Deserialize("");
    EXPECT_EQ(inv.CountOf("keyring"), 1);
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace Cubiclove
