// The dialogs drawn offscreen: every label's text fits its fixed size, and
// the pictures can be kept for a look (ZYURVEN_DIALOG_PICTURES=<folder>).
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "FakePrompts.h"
#include "dialogs/NewDealUnit.h"
#include "dialogs/UAbout.h"

namespace zyurven {
namespace {

// For each label with text, the text's bounding width and the font's line height must fit inside
// the label's fixed size.
void ExpectTextsFit(QWidget& dialog)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // boundingRect measures the text as one line, which is how these labels are checked.
        const QRect needed = QFontMetrics(label->font()).boundingRect(label->text());
        EXPECT_LE(needed.width(), label->width()) << label->objectName().toStdString();
        EXPECT_LE(QFontMetrics(label->font()).height(), label->height()) << label->objectName().toStdString();
    }
}

QPixmap Picture(QWidget& dialog, const char* name)
{
    dialog.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The picture is grabbed only after exposure, so the widgets are laid out and painted.
    QPixmap picture = dialog.grab();
    // The picture is saved only when the variable names a folder; otherwise it is just returned.
    const QString folder = qEnvironmentVariable("ZYURVEN_DIALOG_PICTURES");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
    }
    return picture;
}

TEST(DialogPicturesTest, DealNumberDialog)
{
    testing::FakePrompts prompts;
    TfrmNewDeal dialog(prompts);
    ExpectTextsFit(dialog);
    // The device-independent size stays the same under any screen scaling.
    EXPECT_EQ(Picture(dialog, "deal-number").deviceIndependentSize(), QSizeF(280, 123));
}

TEST(DialogPicturesTest, AboutDialog)
{
    // The dialog is made on the heap, as the About command makes it, and deleted by hand
    // afterwards.
    QPointer<TfrmAbout> about = new TfrmAbout(nullptr, [](const QString&) {});
    ExpectTextsFit(*about);
    EXPECT_EQ(Picture(*about, "about").deviceIndependentSize(), QSizeF(261, 169));
    delete about.data();
}

}  // namespace
}  // namespace zyurven
