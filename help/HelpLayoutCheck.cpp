// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpLayoutCheck.h"

#include "help/HelpPage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zyurven::help {

namespace {

// Qt's indentation step for one level of a list or an indented block.
constexpr double kIndentWidth = 40;
// 50 levels at 40 pixels each is 2000, the same as kMaxLength.
constexpr int kMaxIndentLevels = 50;

// NaN and infinity fail, and so does any magnitude over kMaxLength, of either sign.
bool Sane(double value)
{
    return std::isfinite(value) && std::abs(value) <= kMaxLength;
}

// A variable length is left to the layout. A fixed length is checked like any other length. A
// percentage must lie between 0 and 1000.
bool SaneLength(const QTextLength& length)
{
    switch (length.type()) {
    case QTextLength::VariableLength:
        return true;
    case QTextLength::FixedLength:
        return Sane(length.rawValue());
    case QTextLength::PercentageLength:
        return std::isfinite(length.rawValue()) && length.rawValue() >= 0 && length.rawValue() <= 1000;
    }
    // Any length type not listed above fails.
    return false;
}

bool SaneFrame(const QTextFrameFormat& format)
{
    return Sane(format.border()) && Sane(format.padding()) && Sane(format.topMargin()) && Sane(format.bottomMargin()) &&
        Sane(format.leftMargin()) && Sane(format.rightMargin()) && SaneLength(format.width()) &&
        SaneLength(format.height());
}

// The cheap counts of columns and cells come first, then the table's spacing and column widths,
// then the paddings and borders of each cell.
bool SaneTable(const QTextTable& table)
{
    if (table.columns() > kMaxTableColumns || qint64(table.rows()) * table.columns() > kMaxTableGrid)
        return false;
    const QTextTableFormat format = table.format();
    if (!Sane(format.cellSpacing()) || !Sane(format.cellPadding()))
        return false;
    const QList<QTextLength> widths = format.columnWidthConstraints();
    if (!std::all_of(widths.begin(), widths.end(), SaneLength))
        return false;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt returns the spanning cell for every position it covers, and that cell's own
            // row and column are its top-left corner, so each cell is checked exactly once.
            if (cell.row() != row || cell.column() != column)
                continue;  // covered by a spanning cell
            const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            if (!Sane(cellFormat.topPadding()) || !Sane(cellFormat.bottomPadding()) ||
                !Sane(cellFormat.leftPadding()) || !Sane(cellFormat.rightPadding()) || !Sane(cellFormat.topBorder()) ||
                !Sane(cellFormat.bottomBorder()) || !Sane(cellFormat.leftBorder()) || !Sane(cellFormat.rightBorder()))
                return false;
        }
    }
    return true;
}

// Frames and tables inside one another, each checked.
bool SaneFrames(QTextFrame* root)
{
    // An explicit stack walks the frame tree without recursion. The root is depth 0 and each child
    // frame is one deeper than its parent.
    std::vector<std::pair<QTextFrame*, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [frame, depth] = pending.back();
        pending.pop_back();
        // A frame deeper than kMaxTableNesting + 1 refuses the page before its children are looked
        // at.
        if (depth > kMaxTableNesting + 1 || !SaneFrame(frame->frameFormat()))
            return false;
        if (const auto* table = qobject_cast<const QTextTable*>(frame); table && !SaneTable(*table))
            return false;
        for (QTextFrame* child : frame->childFrames())
            pending.emplace_back(child, depth + 1);
    }
    return true;
}

// The height in pixels of the characters of `format`.
double FontPixels(const QTextCharFormat& format, double defaultPixels)
{
    // A pixel size is used first, then a point size at 96 dots per inch, so 12 pt is 16 px.
    // Without either, the document's default is used.
    const QFont font = format.font();
    double pixels = defaultPixels;
    if (font.pixelSize() > 0)
        pixels = font.pixelSize();
    else if (font.pointSizeF() > 0)
        pixels = font.pointSizeF() * 96.0 / 72.0;
    // Each step of the size adjustment multiplies by 1.2, so 2 gives 1.44. The step is clamped to
    // 0 to 8, so a negative adjustment counts as none and never shrinks the estimate.
    if (format.hasProperty(QTextFormat::FontSizeAdjustment))
        pixels *= std::pow(1.2, std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment), 0, 8));
    return pixels;
}

}  // namespace

// A worst-case estimate without laying anything out. The frames are checked first. Each block then
// adds its width as if no line wrapped, and its height as if each character stood on a line of its
// own. The page is refused as soon as either total passes kMaxPageExtent.
bool FitsLayout(const QTextDocument& document)
{
    if (!SaneFrames(document.rootFrame()))
        return false;

    const QFont defaultFont = document.defaultFont();
    // A default of 12 pt counts as 16 px. A point size under 1 counts as 1 pt.
    const double defaultPixels = defaultFont.pixelSize() > 0 ? defaultFont.pixelSize()
                                                             : std::max(1.0, defaultFont.pointSizeF()) * 96.0 / 72.0;
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (!Sane(format.topMargin()) || !Sane(format.bottomMargin()) || !Sane(format.leftMargin()) ||
            !Sane(format.rightMargin()) || !Sane(format.textIndent()) || format.indent() > kMaxIndentLevels)
            return false;
        if (const QTextList* list = block.textList(); list && list->format().indent() > kMaxIndentLevels)
            return false;

        double tallest = FontPixels(block.charFormat(), defaultPixels);
        // The width starts with what the block takes before any text: its margins, its first-line
        // indent and 40 pixels per indent level.
        double width = format.leftMargin() + format.rightMargin() + std::abs(format.textIndent()) +
            format.indent() * kIndentWidth;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat charFormat = fragment.charFormat();
            // Each character of an image fragment counts as one picture of the image's width, and
            // the image's height competes for the tallest character. A negative width counts as
            // zero.
            if (charFormat.isImageFormat()) {
                const QTextImageFormat image = charFormat.toImageFormat();
                if (!Sane(image.width()) || !Sane(image.height()))
                    return false;
                tallest = std::max(tallest, image.height());
                width += std::max(0.0, image.width()) * fragment.length();
                continue;
            }
            const double pixels = FontPixels(charFormat, defaultPixels);
            const QFont font = charFormat.font();
            // Word spacing always adds. Letter spacing adds its pixels when absolute. A positive
            // percentage scales each character instead, so 150 makes it 1.5 times as wide, and a
            // percentage of zero or less leaves the scale at 1.
            double spacing = std::abs(font.wordSpacing());
            double scale = 1;
            if (font.letterSpacingType() == QFont::AbsoluteSpacing)
                spacing += std::abs(font.letterSpacing());
            else if (font.letterSpacing() > 0)
                scale = font.letterSpacing() / 100.0;
            if (!std::isfinite(pixels) || pixels > kMaxFontPixels || !Sane(spacing) || !std::isfinite(scale) ||
                scale > 10)
                return false;
            tallest = std::max(tallest, pixels);
            // For example, 10 characters of 16 px at scale 1 with 2 px of spacing add 10 × 18 =
            // 180 pixels.
            width += fragment.length() * (pixels * scale + spacing);
        }
        double line = tallest;
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (!std::isfinite(format.lineHeight()) || format.lineHeight() > 1000)
                return false;
            line = tallest * std::max(1.0, format.lineHeight() / 100.0);
            break;
        case QTextBlockFormat::FixedHeight:
        case QTextBlockFormat::MinimumHeight:
        case QTextBlockFormat::LineDistanceHeight:
            if (!Sane(format.lineHeight()))
                return false;
            // The other types add the size of the line height, taken as a positive number, to the
            // tallest character.
            line = tallest + std::abs(format.lineHeight());
            break;
        default:
            break;
        }
        // block.length() counts the block separator too, and one more line is added. A block of 99
        // characters (length 100) at 16 px thus counts as 101 × 16 = 1616 pixels plus its margins.
        height += format.topMargin() + format.bottomMargin() + (block.length() + 1) * line;
        // The comparisons are negated so that a NaN total fails as well.
        if (!(width <= kMaxPageExtent) || !(height <= kMaxPageExtent))
            return false;
    }
    return true;
}

}  // namespace zyurven::help
