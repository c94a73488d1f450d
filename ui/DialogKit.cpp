// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialogKit.h"

#include <QKeyEvent>
#include <QLabel>

#include "ui/DialogFont.h"
#include "ui/SizeSteps.h"

namespace zyurven {

// Fixes the client size before counting size steps from it, so both use the same size; the size
// grip is off because the size never changes.
FixedDialog::FixedDialog(QWidget* parent, QSize clientSize) : QDialog(parent, kFixedDialogFlags)
{
    setFont(DialogFont());
    setFixedSize(clientSize);
    CountSizeStepsFrom(*this, clientSize);
    setSizeGripEnabled(false);
}

// Esc (the Cancel sequence) is accepted and dropped here, so QDialog never rejects the dialog
// through it; every other key, such as Enter for the default button, goes on to QDialog.
void FixedDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QLabel* NewLabel(QWidget* parent, const char* name)
{
    // The name becomes the object name; the label has no text yet.
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* FixedLabel(QWidget* parent, const char* name, QRect geometry)
{
    QLabel* label = NewLabel(parent, name);
    label->setGeometry(geometry);
    return label;
}

// Only Arimo is named; the SansSerif hint lets Qt fall back to the desktop's sans serif when Arimo
// is missing.
QFont HeadingFont()
{
    QFont font(QStringLiteral("Arimo"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

}  // namespace zyurven
