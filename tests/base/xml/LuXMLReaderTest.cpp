#include "base/xml/LuXMLReader.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Writes down every event, and refuses the element named `refused`.
class EventLog final : public LuXMLReader::Handler {
public:
    explicit EventLog(std::string refused = {}) : refused_(std::move(refused)) {}

    bool startElement(const char* name, const char** attributes) override {
        std::string event = std::string("<") + name;
        for (const char** at = attributes; *at; at += 2) {
            event += std::string(" ") + at[0] + "=" + at[1];
        }
        events.push_back(event);
        return name != refused_;
    }
    void endElement() override { events.push_back(">"); }
    void characters(std::string_view text) override { events.push_back("'" + std::string(text)); }
    void endRun() override { events.push_back("|"); }

    std::vector<std::string> events;

private:
    std::string refused_;
};

TEST(LuXMLReaderTest, HandsOverElementsTextsAndTheBoundsOfTextRuns) {
    EventLog log;
    EXPECT_TRUE(LuXMLReader::read("<r a=\"x\ty\">t<!-- c -->&amp;<e/></r>", log));
    EXPECT_EQ(log.events, (std::vector<std::string>{"<r a=x y", "'t", "|", "'&", "<e", ">", ">"}));
}

struct StopCase {
    const char* xml;
    const char* refused;
    std::vector<std::string> events;
};

std::ostream& operator<<(std::ostream& out, const StopCase& c) {
    return out << c.xml << " refusing <" << c.refused << ">";
}

class LuXMLReaderStopTest : public testing::TestWithParam<StopCase> {};

// Nothing reaches the handler once the reading stopped, even what the parser had in hand: the
// end of an empty element whose start was refused, the rest of a text.
TEST_P(LuXMLReaderStopTest, TheHandlerHearsNothingAfterTheStop) {
    EventLog log(GetParam().refused);
    std::string problem;
    EXPECT_FALSE(LuXMLReader::read(GetParam().xml, log, &problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(log.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LuXMLReaderStopTest,
    testing::Values(
        StopCase{"<param/>", "param", {"<param"}}, StopCase{"<r><a/><b/></r>", "a", {"<r", "<a"}},
        StopCase{"<!DOCTYPE r SYSTEM \"x.dtd\"><r>one &outside; two</r>", "", {"<r", "'one "}}));

} // namespace
