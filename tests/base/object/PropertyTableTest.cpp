/*
 * Checks properties and operations reached by name through member tables. A name is looked up in
 * the table of the object's class, then in the table of its base; a write to a read-only entry is
 * reported in the runtime's log, while an unknown name is stored as a dynamic property. The tests
 * therefore create a TestRuntime first and read its log after the writes.
 */
#include "base/object/PropertyTable.h"

#include "display/Sprite.h"
#include "platform/Stage.h"
#include "support/TestRuntime.h"
#include "vexa/lumo/core/LuTransitionValue.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A write by name to a read-only property is refused with one report and stores nothing, in
// every class that offers properties by name.
TEST(PropertyTableTest, AReadOnlyPropertyRefusesAWriteWithAReportAndStoresNothing) {
    TestRuntime runtime;
    struct Case {
        std::shared_ptr<FrameworkObject> object;
        const char* name;
        const char* report;
    };
    const Case cases[] = {
        {runtime.stage(), "stageWidth", "Propriété en lecture seule : Stage.stageWidth"},
        {std::make_shared<LuTransitionValue>(DynValue::bag(), DynValue::bag()), "start",
         "Propriété en lecture seule : LuTransitionValue.start"},
        {std::make_shared<display::Sprite>(), "parent",
         "Propriété en lecture seule : Sprite.parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the log for each case lets the comparison below demand exactly one line, the
        // report of this write.
        runtime.clearLog();
        const DynValue before = c.object->getProperty(c.name);
        c.object->setProperty(c.name, 5);
        EXPECT_TRUE(c.object->getProperty(c.name).identical(before));
        // The value must not land among the dynamic properties either, where it would linger under
        // the name of a read-only one.
        EXPECT_FALSE(c.object->ownProperties().has(c.name));
        EXPECT_EQ(runtime.logLines(), std::vector<std::string>{c.report});
    }
}

TEST(PropertyTableTest, WritableAndDynamicPropertiesAreWrittenWithoutAReport) {
    TestRuntime runtime;
    runtime.stage()->setProperty("frameRate", 30);
    runtime.stage()->setProperty("someName", "kept");
    // The typed getter sees the value, so the write by name reached the stage's real state and not
    // a dynamic property of the same name.
    EXPECT_EQ(runtime.stage()->frameRate(), 30);
    EXPECT_EQ(runtime.stage()->getProperty("someName").text(), "kept");
    EXPECT_TRUE(runtime.logLines().empty());
}

// A derived class's table adds to its base's and finds the base's names and operations.
class Base : public FrameworkObject {
public:
    std::string_view kindName() const override { return "Base"; }
    const MemberTable& members() const override {
        static const PropertyTable<Base> table =
            PropertyTable<Base>()
                .property(
                    "size", [](const Base& base) { return base.size; },
                    [](Base& base, const DynValue& value) { base.size = value.toNumber(); })
                .operation("grow", [](Base& base, DynValue by) { base.size += by.toNumber(); });
        return table;
    }
    double size = 1;
};
class Derived : public Base {
public:
    std::string_view kindName() const override { return "Derived"; }
    const MemberTable& members() const override {
        // The qualified call Base::members() bypasses virtual dispatch. An unqualified call would
        // enter this function again while its static table is still being built. The pointer stays
        // valid because the base table is static too.
        static const PropertyTable<Derived> table =
            PropertyTable<Derived>(&Base::members()).readOnly("double", [](const Derived& d) {
                return d.size * 2;
            });
        return table;
    }
};

TEST(PropertyTableTest, ADerivedTableFallsBackToItsBase) {
    TestRuntime runtime;
    auto derived = std::make_shared<Derived>();
    derived->setProperty("size", 4);
    // The size of 4 was written through the base's entry, and the derived entry computes 4 * 2
    // from it. Growing by 1 then gives 5.
    EXPECT_EQ(derived->getProperty("double").number(), 8);
    derived->operation("grow")->call({DynValue(1)});
    EXPECT_EQ(derived->size, 5);
    EXPECT_TRUE(derived->hasProperty("size"));
    EXPECT_FALSE(derived->hasProperty("other"));
    derived->setProperty("double", 1);
    EXPECT_TRUE(runtime.logContains("Propriété en lecture seule : Derived.double"));
}

} // namespace
