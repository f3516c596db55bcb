// Reading what a node recalls: each flag condition's operator and bounds, texts that do not read, and
// the alternatives of a recalled node.
#include <gtest/gtest.h>

#include "story/StoryRecalls.hpp"

namespace Cubiclove {
namespace {

struct ConditionCase {
    const char* text;
    const char* name;
    int holdsAt;  // a flag value that meets it
    int failsAt;  // one that does not
};

TEST(StoryRecalls, EachOperatorReadsItsNameAndHoldsOnItsSide) {
    for (const ConditionCase& c :
         {ConditionCase{"met>=1", "met", 1, 0}, ConditionCase{"route==2", "route", 2, 1},
          ConditionCase{"route!=0", "route", -1, 0}, ConditionCase{"lunch<=3", "lunch", 3, 4},
          ConditionCase{"a_b>1", "a_b", 2, 1}, ConditionCase{"x<-3", "x", -4, -3},
          ConditionCase{"y==+5", "y", 5, 4}}) {
        const auto parsed = ParseFlagCondition(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->name, c.name) << c.text;
        EXPECT_TRUE(parsed->Holds(c.holdsAt)) << c.text;
        EXPECT_FALSE(parsed->Holds(c.failsAt)) << c.text;
    }
}

TEST(StoryRecalls, ATextWithoutANameAnOperatorOrAWholeNumberDoesNotRead) {
    for (const char* text : {"", "met", ">=1", "met=1", "met=>1", "met>=", "met>=x", "met>=1.5", "met>= 1",
                             "met!1", "met>=99999999999"})
        EXPECT_FALSE(ParseFlagCondition(text)) << text;
}

TEST(StoryRecalls, AnEntrySplitsIntoItsAlternatives) {
    EXPECT_EQ(RecalledAlternatives("d1_lunch"), std::vector<std::string>{"d1_lunch"});
    EXPECT_EQ(RecalledAlternatives("a|b|c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(RecalledAlternatives("a|"), (std::vector<std::string>{"a", ""}));
}

}  // namespace
}  // namespace Cubiclove
