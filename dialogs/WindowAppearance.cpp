// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowAppearance.h"

#include <QLabel>
#include <QWidget>

#include "AppIcons.h"
#include "core/Texts.h"

namespace zyurven {

// For example, deal 57 gives the title, four blanks and "Расклад #57".
QString NormalCaption(int32_t dealNumber)
{
    return QString::fromUtf8(texts::kAppTitle) + QStringLiteral("    Расклад #") + QString::number(dealNumber);
}

Look LookFor(int index, const QByteArray& caption, int32_t dealNumber)
{
    // A negative index and an index past the table both give the normal look: the main icon, the
    // normal caption, not disguised.
    if (index < 0 || index >= kDisguiseRowCount)
        return {QString::fromLatin1(kMainIconName), NormalCaption(dealNumber), false};
    const DisguiseRow& row = DisguiseTable[static_cast<std::size_t>(index)];
    // The caption is 8-bit text in the system's code page, UTF-8 here.
    const QString shown = caption.isEmpty() ? QString::fromUtf8(row.DefaultCaption) : QString::fromLocal8Bit(caption);
    return {QString::fromLatin1(row.IconName), shown, true};
}

void SetAppearance(QWidget& window, int32_t dealNumber, int index, const QByteArray& caption, QLabel* preview)
{
    const Look look = LookFor(index, caption, dealNumber);
    const QIcon icon = IconByName(look.iconName);
    // The preview changes only for a disguise; the normal look leaves it as it last was. The
    // window's icon is set before its caption.
    if (look.disguised && preview) {
        preview->setPixmap(icon.pixmap(32, 32));
        preview->update();
    }
    window.setWindowIcon(icon);
    window.setWindowTitle(look.caption);
}

}  // namespace zyurven
