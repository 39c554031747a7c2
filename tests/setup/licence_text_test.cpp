#include "texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The licence control shows the text as it is: each paragraph is one line that
// the control wraps, and the line breaks are Windows ones, so a lone \n or a
// non-ASCII byte shows up on screen as garbage.

namespace
{
struct LicenceCase
{
    const char* name;
    int column;
    std::size_t length;
    std::size_t lines;
    std::size_t emptyLines;
    const char* firstLine;
    bool endsWithEmptyLine;
};

const LicenceCase kLicenceCases[] = {
    {"Dutch", 0, 5977, 28, 14, "Freeware licentie overeenkomst van \"D.Vandrel Hardware/Software Engineering\"", true},
    {"English", 1, 6157, 39, 16, "Freeware licence agreement", false},
};

class LicenceText : public ::testing::TestWithParam<LicenceCase>
{
};

// Splits on \r\n; a text that does not end in \r\n leaves a piece over.
std::vector<std::string> SplitLines(const std::string& text, std::string& rest)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    rest = text.substr(start);
    return lines;
}

std::string ColumnName(const ::testing::TestParamInfo<LicenceCase>& column)
{
    return column.param.name;
}
}  // namespace

TEST_P(LicenceText, HasTheAgreedShape)
{
    const LicenceCase& c = GetParam();
    const std::string text = TextLicence[c.column];

    EXPECT_EQ(c.length, text.size());

    std::string rest;
    const std::vector<std::string> lines = SplitLines(text, rest);
    EXPECT_EQ("", rest) << "the text must end in \\r\\n";
    ASSERT_EQ(c.lines, lines.size());
    EXPECT_EQ(c.firstLine, lines.front());

    std::size_t emptyLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        if (line.empty())
        {
            ++emptyLines;
            EXPECT_TRUE(i > 0 && !lines[i - 1].empty()) << "empty line " << i << " follows no text";
        }
        for (char ch : line)
            EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e)
                << "line " << i << " holds byte " << static_cast<int>(static_cast<unsigned char>(ch));
    }
    EXPECT_EQ(c.emptyLines, emptyLines);

    const bool endsWithEmptyLine = text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0;
    EXPECT_EQ(c.endsWithEmptyLine, endsWithEmptyLine);
}

INSTANTIATE_TEST_SUITE_P(Columns, LicenceText, ::testing::ValuesIn(kLicenceCases), ColumnName);

TEST(LicencePlaceholders, OtherColumnsHoldPlaceholders)
{
    EXPECT_STREQ("french text", TextLicence[2]);
    EXPECT_STREQ("german text", TextLicence[3]);
    EXPECT_STREQ("italian text", TextLicence[4]);
}
