/*
 * Checks how holdParamBag finds or creates the bag a target keeps under "param". An object that
 * owns one returns it, a falsy entry is replaced by a new bag stored in the target, and other
 * targets give an empty handle.
 */
#include "base/object/ParamBag.h"

#include "base/object/FrameworkObject.h"

#include <gtest/gtest.h>

namespace {

TEST(ParamBagTest, AnObjectWithItsOwnBagGivesItEveryTime) {
    auto element = std::make_shared<PlainObject>("PlaSpriteStr", true);
    EXPECT_EQ(holdParamBag(DynValue(element)), element->param());
    EXPECT_EQ(holdParamBag(DynValue(element)), holdParamBag(DynValue(element)));
}

TEST(ParamBagTest, AFalsyOfferedEntryBecomesABagThatStays) {
    auto element = std::make_shared<PlainObject>("Sprite");
    element->setProperty("param", 0);
    const dyn::BagRef made = holdParamBag(DynValue(element));
    ASSERT_TRUE(made);
    EXPECT_EQ(element->getProperty("param").bagRef(), made);
    EXPECT_EQ(holdParamBag(DynValue(element)), made);

    DynValue bag = DynValue::bag({{"param", ""}});
    const dyn::BagRef inBag = holdParamBag(bag);
    ASSERT_TRUE(inBag);
    EXPECT_EQ(bag.get("param").bagRef(), inBag);
    // In a bag the entry may be absent altogether and is then created, whereas an object has to
    // offer it already.
    DynValue empty = DynValue::bag();
    EXPECT_TRUE(holdParamBag(empty));
    EXPECT_TRUE(empty.get("param").isBag());
}

TEST(ParamBagTest, WhatCannotHoldABagGivesNone) {
    const DynValue cannot[] = {DynValue(),
                               DynValue::null(),
                               5,
                               "text",
                               DynValue::list(),
                               DynValue(std::make_shared<PlainObject>("Shape")),
                               DynValue::bag({{"param", 5}})};
    // The last target has an entry, but 5 is truthy and no bag, so it is not overwritten.
    for (const DynValue& target : cannot) {
        SCOPED_TRACE(target.text());
        EXPECT_FALSE(holdParamBag(target));
    }
}

} // namespace
