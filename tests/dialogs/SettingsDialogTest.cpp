// SPDX-License-Identifier: GPL-3.0-or-later
//
// The settings dialog against a stand-in main window: what each showing
// loads and previews, the order of the looks it puts on the window, what OK,
// a double click and Cancel store, a save that fails, help by button and F1,
// keys without a meaning, and the dialog used modally beside a help window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

#include "dialogs/SettingsHost.h"
#include "dialogs/SettingsUnit.h"
#include "help/HelpViewer.h"
#include "persist/SettingsStore.h"
#include "support/SettingsValues.h"
#include "ui/AppIcons.h"
#include "ui/CardImageSet.h"
#include "ui/Prompts.h"
#include "ui/WindowAppearance.h"

// Texts show as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zyurven {

namespace {

constexpr int32_t kDealNumber = 4711;

// One SetAppearance call as the dialog made it.
struct Look {
    int index;
    QByteArray caption;
    bool withPreview;
    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* os)
{
    *os << "(" << look.index << ", \"" << look.caption.toStdString() << "\", "
        << (look.withPreview ? "imgIcon" : "no preview") << ")";
}

const Look kNormal{-1, {}, false};

// The main window as the dialog sees it: records every call and puts the
// looks on a real window through the program's own SetAppearance.
class FakeHost final : public SettingsHost {
public:
    Settings settings;
    QWidget window;
    std::vector<Look> looks;
    QLabel* lastPreview = nullptr;
    int repaints = 0;
    bool storeWrittenAtRepaint = false;
    std::vector<std::pair<QWidget*, int>> helps;
    std::function<void()> onHelp;

    Settings& HostSettings() override { return settings; }
    void SetAppearance(int index, const QByteArray& caption, QLabel* preview) override
    {
        looks.push_back({index, caption, preview != nullptr});
        if (preview)
            lastPreview = preview;
        zyurven::SetAppearance(window, kDealNumber, index, caption, preview);
    }
    void RepaintBoard() override
    {
        ++repaints;
        storeWrittenAtRepaint = QFile::exists(SettingsFilePath());
    }
    void ShowHelpTopic(QWidget* owner, int contextNumber) override
    {
        helps.emplace_back(owner, contextNumber);
        if (onHelp)
            onHelp();
    }
};

// Message boxes that answer OK at once, noting whether the dialog was up.
class RecordingPrompts final : public Prompts {
public:
    struct Box {
        QString text;
        std::optional<QString> caption;
        PromptIcon icon;
        bool dialogVisible;
    };
    std::vector<Box> boxes;
    QWidget* dialog = nullptr;

    PromptAnswer Message(QWidget*, const QString& text, const std::optional<QString>& caption, PromptIcon icon,
                         PromptButtons) override
    {
        boxes.push_back({text, caption, icon, dialog && dialog->isVisible()});
        return PromptAnswer::Ok;
    }
    std::optional<QString> SaveFileName(QFileDialog&) override { return std::nullopt; }
    std::optional<QString> OpenFileName(QFileDialog&) override { return std::nullopt; }
};

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage BackPicture(int row)
{
    return CardImageSet::Embedded().Picture(kFirstBackImage + row).convertToFormat(QImage::Format_ARGB32);
}

QImage IconPicture(int row)
{
    return Pixels(
        IconByName(QString::fromLatin1(DisguiseTable[static_cast<std::size_t>(row)].IconName)).pixmap(32, 32));
}

QString DefaultCaption(int row)
{
    return QString::fromUtf8(DisguiseTable[static_cast<std::size_t>(row)].DefaultCaption);
}

// The text a control shows: a label's, a group box's title, a button's.
QString ShownText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    return {};
}

// Where a label's text is drawn within the label.
QRect TextArea(const QLabel& label)
{
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    return label.fontMetrics().boundingRect(label.contentsRect(), flags, label.text());
}

// What a control draws on, in its parent: a label with text only where its
// text stands, any other control all of its place.
QRect UsedArea(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
        return TextArea(*label).translated(label->pos());
    return widget->geometry();
}

// The title of a group box, in its own pixels; none for another widget.
QRect GroupBoxTitle(QWidget* widget)
{
    auto* box = qobject_cast<QGroupBox*>(widget);
    if (box == nullptr)
        return {};
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        oldConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
        prompts.dialog = &dialog;
        SetAppPrompts(&prompts);
    }

    void TearDown() override
    {
        SetAppPrompts(nullptr);
        if (hadConfigHome_)
            qputenv("XDG_CONFIG_HOME", oldConfigHome_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // The store file stands where a folder should be: every save fails.
    void BlockTheStore()
    {
        const QString blocker = dir_.filePath(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
    }

    void ShowWith(const Settings& settings)
    {
        host.settings = settings;
        host.looks.clear();
        dialog.show();
    }

    void Tick()
    {
        dialog.tabSettings->setCurrentIndex(1);
        QTest::mouseClick(dialog.chkProtection, Qt::LeftButton, {}, QPoint(6, 8));
    }

    // The player picks a program with the keyboard from the row above it.
    void ChooseProgram(int row)
    {
        dialog.cbxProgramms->setCurrentIndex(row - 1);
        QTest::keyClick(dialog.cbxProgramms, Qt::Key_Down);
        ASSERT_EQ(dialog.cbxProgramms->currentIndex(), row);
    }

    // As the window system delivers one: press, release, double click, release.
    void DoubleClickBack(int row)
    {
        QListWidget* list = dialog.ListPics;
        list->scrollToItem(list->item(row));
        const QPoint centre = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        // The button comes up after the dialog has closed; QTest must see
        // it up too, or later tests move the mouse with the button held.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre);
    }

    bool InvariantHolds() const
    {
        const bool ticked = dialog.chkProtection->isChecked();
        return dialog.cbxProgramms->isEnabled() == ticked && dialog.edtText->isEnabled() == ticked;
    }

    // A page as the player sees it, the dialog showing the same settings
    // each time, with the focus on no control (no focus frame, no cursor).
    // The card back and the icon come from the pictures the build draws
    // (whose curves each compiler rounds a little differently); other tests
    // compare them with those pictures, and here they are blanked out.
    QImage PageAsShown(int page)
    {
        ShowWith(MakeSettings(7, true, 9, "1. Track 01 - Winamp"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.tabSettings->setCurrentIndex(page);
        if (QWidget* focus = dialog.focusWidget())
            focus->clearFocus();
        QImage picture = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QPainter painter(&picture);
        for (const QLabel* art : {dialog.imgPreview, dialog.imgIcon}) {
            if (art->isVisible())
                painter.fillRect(QRect(art->mapTo(&dialog, QPoint(0, 0)), art->size()), Qt::magenta);
        }
        return picture;
    }

    Settings Stored() const
    {
        Settings settings = MakeSettings(-1, false, -1, "not read");
        LoadSettings(settings);
        return settings;
    }

    QTemporaryDir dir_;
    bool hadConfigHome_ = false;
    QByteArray oldConfigHome_;

    RecordingPrompts prompts;
    FakeHost host;
    TfrmSettings dialog{host};
};

// ------------------------------------------------------------------- layout

// The texts, lists and settings of the controls, as the player sees them.
TEST_F(SettingsDialogTest, ShowsTheDescribedTextsAndLists)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройки программы"));
    EXPECT_EQ(dialog.size(), QSize(376, 280));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.font().pixelSize(), 11);

    const std::pair<QWidget*, QString> texts[] = {
        {dialog.gbxBacks, QStringLiteral("Выберите обложку")},
        {dialog.lblPreview, QStringLiteral("Просмотр")},
        {dialog.gbxAntiBossSettings, QStringLiteral("Параметры защиты")},
        {dialog.lblAntiBossDescr,
         QStringLiteral("Если окно пасьянса свернуть (или переключиться на другое приложение), Anti-Boss "
                        "защита замаскирует его под более нейтральное окно.")},
        {dialog.chkProtection, QStringLiteral("Включить защиту")},
        {dialog.lblMaskAs, QStringLiteral("Маскировать под:")},
        {dialog.lblIcon, QStringLiteral("Иконка:")},
        {dialog.lblTaskbarText, QStringLiteral("Текст на кнопке в панели задач:")},
        {dialog.lblQuickMinimize, QStringLiteral("* Быстро свернуть пасьянс можно нажатием клавиши Esc")},
        {dialog.btnOK, QStringLiteral("&ОК")},
        {dialog.btnCancel, QStringLiteral("&Отмена")},
        {dialog.btnHelp, QStringLiteral("&Помощь")},
    };
    for (const auto& [widget, text] : texts)
        EXPECT_EQ(ShownText(widget), text) << widget->objectName().toStdString();
    for (QLabel* picture : {dialog.imgPreview, dialog.imgIcon})
        EXPECT_TRUE(picture->text().isEmpty());
    EXPECT_EQ(dialog.tabSettings->count(), 2);
    EXPECT_EQ(dialog.tabSettings->widget(0), dialog.tabSkins);
    EXPECT_EQ(dialog.tabSettings->tabText(0), QStringLiteral("Обложки"));
    EXPECT_EQ(dialog.tabSettings->widget(1), dialog.tabBoss);
    EXPECT_EQ(dialog.tabSettings->tabText(1), QStringLiteral("Anti-Boss защита"));
    EXPECT_EQ(dialog.tabSettings->currentIndex(), 0);

    // The preview's heading and the red note.
    EXPECT_EQ(dialog.lblPreview->font().family(), QStringLiteral("Arimo"));
    EXPECT_EQ(dialog.lblPreview->font().pixelSize(), 16);
    EXPECT_TRUE(dialog.lblPreview->font().bold());
    EXPECT_EQ(dialog.lblPreview->palette().color(QPalette::WindowText), QColor(227, 223, 224));
    EXPECT_EQ(dialog.lblPreview->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
    EXPECT_FALSE(dialog.lblPreview->autoFillBackground());
    EXPECT_EQ(dialog.Panel2->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(dialog.lblQuickMinimize->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(dialog.lblAntiBossDescr->wordWrap());
    EXPECT_TRUE(dialog.lblAntiBossDescr->alignment() & Qt::AlignVCenter);
    EXPECT_TRUE(dialog.lblIcon->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(dialog.imgIcon->hasScaledContents());

    // The lists: the 27 card backs and the 11 programs, as the player knows
    // them, in this order.
    const char* const backs[] = {
        "Абстракция 1", "Абстракция 2", "Абстракция 3", "Абстракция 4", "Абстракция 5", "Выпечка", "Зайцы",
        "Замок",        "Классика 1",   "Классика 2",   "Космонавт",    "Котейка",      "Лягушка", "Медведица",
        "НЛО",          "Облака",       "Орешник 1",    "Орешник 2",    "Пляж 1",       "Пляж 2",  "Пустыня",
        "Робот",        "Роза 1",       "Роза 2",       "Рыба 1",       "Рыба 2",       "Рыба 3"};
    ASSERT_EQ(dialog.ListPics->count(), 27);
    for (int row = 0; row < 27; ++row) {
        EXPECT_EQ(dialog.ListPics->item(row)->text(), QString::fromUtf8(backs[row]));
        EXPECT_EQ(dialog.ListPics->visualItemRect(dialog.ListPics->item(row)).height(), 13);
    }
    const char* const programs[] = {"Калькулятор",
                                    "Windows Explorer",
                                    "Mozila Firefox ",
                                    "Internet Explorer",
                                    "Windows Messenger",
                                    "Мой компьютер",
                                    "Блокнот",
                                    "Outlook Express",
                                    "Paint",
                                    "Winamp",
                                    "WordPad"};
    ASSERT_EQ(dialog.cbxProgramms->count(), 11);
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(dialog.cbxProgramms->itemText(row), QString::fromUtf8(programs[row]));
    EXPECT_FALSE(dialog.cbxProgramms->isEditable());

    // Disabled at creation; no default button.
    EXPECT_FALSE(dialog.cbxProgramms->isEnabled());
    EXPECT_FALSE(dialog.edtText->isEnabled());
    EXPECT_FALSE(dialog.chkProtection->isChecked());
    for (QPushButton* button : {dialog.btnOK, dialog.btnCancel, dialog.btnHelp}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }

    // Tab order: the page control with its pages' controls, then the buttons.
    const std::vector<QWidget*> order = {dialog.tabSettings, dialog.ListPics, dialog.chkProtection, dialog.cbxProgramms,
                                         dialog.edtText,     dialog.btnOK,    dialog.btnCancel,     dialog.btnHelp};
    std::vector<QWidget*> chain;
    QWidget* widget = dialog.tabSettings;
    do {
        if (std::find(order.begin(), order.end(), widget) != order.end())
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != dialog.tabSettings);
    EXPECT_EQ(chain, order);
}

// Both pages as the player sees them, against pictures that were looked at
// and found right (tests/dialogs/reference). A picture that differs is kept
// in the build folder beside the test, to be looked at; when the change is
// wanted, it becomes the new reference.
TEST_F(SettingsDialogTest, BothPagesLookAsReviewed)
{
    for (int page : {0, 1}) {
        SCOPED_TRACE(page + 1);
        const QImage picture = PageAsShown(page);
        const QString name = QStringLiteral("settings-page%1.png").arg(page + 1);
        const QImage reference(QDir(QStringLiteral(ZYURVEN_DIALOG_REFERENCES)).filePath(name));
        const int differing = DifferingPixels(picture, reference.convertToFormat(QImage::Format_ARGB32));
        if (differing != 0) {
            const QString kept = QDir(QStringLiteral(ZYURVEN_DIALOG_PICTURES_OUT)).filePath(name);
            picture.save(kept);
            ADD_FAILURE() << differing << " pixels differ from the reference; the picture is in " << kept.toStdString();
        }
    }
}

// What no reference picture is needed for: every control lies inside its
// parent and clear of the group box's title, nothing covers anything else,
// and every text fits the control that shows it.
TEST_F(SettingsDialogTest, NothingOverlapsAndEveryTextFits)
{
    host.settings = MakeSettings(7, true, 9, "1. Track 01 - Winamp");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (int page : {0, 1}) {
        dialog.tabSettings->setCurrentIndex(page);
        // The group box fills its page, not cut off.
        QWidget* shown = dialog.tabSettings->currentWidget();
        EXPECT_GE(shown->width(), 353);
        EXPECT_GE(shown->height(), 202);
    }

    const std::vector<QWidget*> parents = {&dialog, dialog.gbxBacks, dialog.Panel2, dialog.gbxAntiBossSettings};
    for (QWidget* parent : parents) {
        const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const QRect title = GroupBoxTitle(parent);
        for (QWidget* child : children) {
            SCOPED_TRACE(child->objectName().toStdString());
            const QRect used = UsedArea(child);
            EXPECT_TRUE(parent->rect().contains(used)) << "outside " << parent->objectName().toStdString();
            EXPECT_FALSE(used.intersects(title)) << "over the title of " << parent->objectName().toStdString();
            for (QWidget* other : children) {
                if (other != child) {
                    EXPECT_FALSE(used.intersects(UsedArea(other))) << "covers " << other->objectName().toStdString();
                }
            }
        }
    }

    // Every text fits where it stands.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        const QRect needed = TextArea(*label);
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_LE(button->fontMetrics().height(), button->height());
    }
    for (QGroupBox* box : {dialog.gbxBacks, dialog.gbxAntiBossSettings})
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->title()) + 16, box->width());
    EXPECT_LE(dialog.tabSettings->tabBar()->sizeHint().width(), dialog.tabSettings->width());
    QStyleOptionComboBox option;
    option.initFrom(dialog.cbxProgramms);
    const int field = dialog.style()
                          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                           dialog.cbxProgramms)
                          .width();
    for (int row = 0; row < dialog.cbxProgramms->count(); ++row)
        EXPECT_LE(dialog.cbxProgramms->fontMetrics().horizontalAdvance(dialog.cbxProgramms->itemText(row)), field)
            << row;
    const int listWidth = dialog.ListPics->viewport()->width();
    for (int row = 0; row < dialog.ListPics->count(); ++row)
        EXPECT_LE(dialog.ListPics->fontMetrics().horizontalAdvance(dialog.ListPics->item(row)->text()), listWidth - 4)
            << row;
    EXPECT_LE(dialog.edtText->fontMetrics().horizontalAdvance(dialog.edtText->text()), dialog.edtText->width());

    // The chosen card back stands on the green panel, drawn as it is; the
    // disguise's icon is the row's own (its pixels: the showing tests).
    const QImage panel = dialog.Panel2->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(panel.pixelColor(5, 170), QColor(0, 128, 0));
    EXPECT_EQ(panel.copy(66, 47, 71, 96), BackPicture(7));
    EXPECT_EQ(Pixels(dialog.imgIcon->pixmap()), IconPicture(9));
}

// ------------------------------------------------------------------ showing

TEST_F(SettingsDialogTest, FirstShowingWithTheDefaults)
{
    ShowWith(Settings{});
    EXPECT_EQ(dialog.tabSettings->currentIndex(), 0);
    EXPECT_EQ(dialog.ListPics->currentRow(), 0);
    EXPECT_TRUE(dialog.ListPics->item(0)->isSelected());
    EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(0));
    EXPECT_TRUE(dialog.imgPreview->isEnabled());
    EXPECT_FALSE(dialog.chkProtection->isChecked());
    EXPECT_EQ(dialog.cbxProgramms->currentIndex(), 0);
    EXPECT_EQ(dialog.cbxProgramms->currentText(), QStringLiteral("Калькулятор"));
    EXPECT_EQ(dialog.edtText->text(), QStringLiteral("Калькулятор"));
    EXPECT_TRUE(InvariantHolds());
    EXPECT_FALSE(dialog.cbxProgramms->isEnabled());
    EXPECT_EQ(Pixels(dialog.imgIcon->pixmap()), IconPicture(0));
    // The window keeps its normal look: not a single call.
    EXPECT_TRUE(host.looks.empty());
}

// Each showing reloads every control; the looks come in the order of the
// loading: the box (with the edit's old text), the caption, then the disguise
// once more for the whole showing.
TEST_F(SettingsDialogTest, EachShowingLoadsTheStoredValuesAndAppliesTheDisguise)
{
    const QByteArray mine = "Отчёт за квартал";
    ShowWith(MakeSettings(4, true, 6, mine));
    EXPECT_EQ(host.looks, (std::vector<Look>{{6, "", true}, {6, mine, true}, {6, mine, true}}));
    EXPECT_EQ(host.lastPreview, dialog.imgIcon);
    EXPECT_EQ(host.window.windowTitle(), QString::fromUtf8(mine));
    EXPECT_EQ(Pixels(host.window.windowIcon().pixmap(32, 32)), IconPicture(6));
    EXPECT_EQ(Pixels(dialog.imgIcon->pixmap()), IconPicture(6));
    EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(4));
    EXPECT_EQ(dialog.cbxProgramms->currentIndex(), 6);
    EXPECT_TRUE(InvariantHolds());
    EXPECT_TRUE(dialog.cbxProgramms->isEnabled());

    dialog.close();
    EXPECT_EQ(host.looks.back(), kNormal);
    EXPECT_EQ(host.window.windowTitle(), NormalCaption(kDealNumber));

    // The same settings again: the box and the text do not change.
    ShowWith(MakeSettings(4, true, 6, mine));
    EXPECT_EQ(host.looks, (std::vector<Look>{{6, mine, true}}));
    dialog.close();

    // Another row and caption: only the caption's change shows, then the whole.
    ShowWith(MakeSettings(4, true, 9, ""));
    EXPECT_EQ(host.looks, (std::vector<Look>{{9, "", true}, {9, "", true}}));
    EXPECT_EQ(host.window.windowTitle(), DefaultCaption(9));
    dialog.close();

    // Switched off: the box's change gives the normal look; the icon preview
    // still shows the row's icon, the window keeps its normal look.
    ShowWith(MakeSettings(0, false, 2, "Браузер"));
    EXPECT_EQ(host.looks, (std::vector<Look>{kNormal}));
    EXPECT_EQ(Pixels(dialog.imgIcon->pixmap()), IconPicture(2));
    EXPECT_EQ(host.window.windowTitle(), NormalCaption(kDealNumber));
    EXPECT_TRUE(InvariantHolds());
    EXPECT_EQ(dialog.edtText->text(), QStringLiteral("Браузер"));
    dialog.close();
}

TEST_F(SettingsDialogTest, OutOfRangeStoredNumbersShowAndStoreTheFirstRows)
{
    for (const auto& [skin, row] : {std::pair{27, 11}, std::pair{-1, -1}, std::pair{1000, 2147483647}}) {
        SCOPED_TRACE(testing::Message() << skin << ", " << row);
        ShowWith(MakeSettings(skin, true, row, "x"));
        EXPECT_EQ(dialog.ListPics->currentRow(), 0);
        EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(0));
        EXPECT_EQ(dialog.cbxProgramms->currentIndex(), 0);
        for (const Look& look : host.looks)
            EXPECT_EQ(look.index, 0);
        dialog.btnOK->click();
        EXPECT_EQ(host.settings, MakeSettings(0, true, 0, "x"));
    }
}

TEST_F(SettingsDialogTest, ThePageLastUsedStaysForTheNextShowing)
{
    ShowWith(Settings{});
    QTest::mouseClick(dialog.tabSettings->tabBar(), Qt::LeftButton, {},
                      dialog.tabSettings->tabBar()->tabRect(1).center());
    EXPECT_EQ(dialog.tabSettings->currentIndex(), 1);
    dialog.btnCancel->click();
    ShowWith(Settings{});
    EXPECT_EQ(dialog.tabSettings->currentIndex(), 1);
    dialog.btnOK->click();
    ShowWith(Settings{});
    EXPECT_EQ(dialog.tabSettings->currentIndex(), 1);
}

// ----------------------------------------------------------- live preview

TEST_F(SettingsDialogTest, TheCardBackPreviewFollowsMouseAndKeyboard)
{
    ShowWith(Settings{});
    QListWidget* list = dialog.ListPics;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(3));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(4));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 26);
    EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(26));
    // Ctrl+click on the chosen back leaves it chosen.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(26)).center());
    EXPECT_TRUE(list->item(26)->isSelected());
    EXPECT_TRUE(host.looks.empty());  // the window is not touched
}

TEST_F(SettingsDialogTest, TickingAppliesTheDisguiseAndUntickingTheNormalLook)
{
    ShowWith(Settings{});
    Tick();
    EXPECT_TRUE(dialog.chkProtection->isChecked());
    EXPECT_TRUE(InvariantHolds());
    EXPECT_TRUE(dialog.edtText->isEnabled());
    EXPECT_EQ(host.looks, (std::vector<Look>{{0, "Калькулятор", true}}));
    EXPECT_EQ(host.window.windowTitle(), QStringLiteral("Калькулятор"));

    ChooseProgram(9);
    host.looks.clear();
    QTest::keyClick(dialog.chkProtection, Qt::Key_Space);  // unticked from the keyboard
    EXPECT_FALSE(dialog.chkProtection->isChecked());
    EXPECT_TRUE(InvariantHolds());
    EXPECT_FALSE(dialog.cbxProgramms->isEnabled());
    EXPECT_EQ(host.looks, (std::vector<Look>{kNormal}));
    EXPECT_EQ(host.window.windowTitle(), NormalCaption(kDealNumber));
    // The icon preview keeps the last disguise's icon.
    EXPECT_EQ(Pixels(dialog.imgIcon->pixmap()), IconPicture(9));

    // Typing is possible only while ticked, and then shows at once.
    Tick();
    host.looks.clear();
    dialog.edtText->setFocus();
    dialog.edtText->selectAll();
    QTest::keyClicks(dialog.edtText, "Ab");
    EXPECT_EQ(host.looks, (std::vector<Look>{{9, "A", true}, {9, "Ab", true}}));
    EXPECT_EQ(host.window.windowTitle(), QStringLiteral("Ab"));
}

TEST_F(SettingsDialogTest, ChoosingAProgramReplacesTheTypedCaption)
{
    ShowWith(Settings{});
    Tick();
    dialog.edtText->setText(QStringLiteral("Мой текст"));
    host.looks.clear();

    ChooseProgram(3);
    const QByteArray ie = "Google - Microsoft Internet Explorer";
    EXPECT_EQ(dialog.edtText->text(), QString::fromUtf8(ie));
    // Once for the new text, once more for the choice.
    EXPECT_EQ(host.looks, (std::vector<Look>{{3, ie, true}, {3, ie, true}}));
    EXPECT_EQ(host.window.windowTitle(), QString::fromUtf8(ie));
    EXPECT_EQ(Pixels(dialog.imgIcon->pixmap()), IconPicture(3));

    // A row set from code is no choice of the player's.
    host.looks.clear();
    dialog.edtText->setText(QStringLiteral("Мой текст"));
    dialog.cbxProgramms->setCurrentIndex(5);
    EXPECT_EQ(dialog.edtText->text(), QStringLiteral("Мой текст"));
    EXPECT_EQ(host.looks, (std::vector<Look>{{3, "Мой текст", true}}));
}

TEST_F(SettingsDialogTest, AnEmptyCaptionShowsTheDefaultAndIsStoredEmpty)
{
    ShowWith(MakeSettings(0, true, 6, "Записки"));
    host.looks.clear();
    dialog.edtText->clear();
    EXPECT_EQ(host.looks, (std::vector<Look>{{6, "", true}}));
    EXPECT_EQ(host.window.windowTitle(), QStringLiteral("Безымянный - Блокнот"));

    dialog.btnOK->click();
    EXPECT_EQ(host.settings.disguiseCaption, QByteArray(""));
    EXPECT_EQ(Stored(), MakeSettings(0, true, 6, ""));
}

// ------------------------------------------------------------ OK and Cancel

TEST_F(SettingsDialogTest, OkStoresWritesAndRepaints)
{
    ShowWith(Settings{});
    dialog.ListPics->setCurrentRow(12);
    Tick();
    ChooseProgram(10);
    dialog.edtText->setText(QStringLiteral("Смета ёЁ €"));
    host.looks.clear();

    dialog.btnOK->click();
    const Settings expected = MakeSettings(12, true, 10, "Смета ёЁ €");
    EXPECT_EQ(host.settings, expected);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_TRUE(host.storeWrittenAtRepaint);  // written before the repaint
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(host.looks, (std::vector<Look>{kNormal}));
    EXPECT_TRUE(prompts.boxes.empty());

    // Saving what is already stored writes it all again.
    QFile::remove(SettingsFilePath());
    ShowWith(expected);
    dialog.btnOK->click();
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(host.repaints, 2);
}

TEST_F(SettingsDialogTest, ADoubleClickOnACardBackIsOk)
{
    ShowWith(MakeSettings(0, true, 1, "Диск"));
    DoubleClickBack(20);
    const Settings expected = MakeSettings(20, true, 1, "Диск");
    EXPECT_EQ(host.settings, expected);
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(host.repaints, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(host.looks.back(), kNormal);
    EXPECT_EQ(host.window.windowTitle(), NormalCaption(kDealNumber));
}

TEST_F(SettingsDialogTest, CancelStoresNothingAndTheNextShowingForgetsTheChanges)
{
    const Settings stored = MakeSettings(2, false, 0, "Калькулятор");
    for (int path = 0; path < 2; ++path) {
        SCOPED_TRACE(path == 0 ? "Cancel" : "close box");
        ShowWith(stored);
        dialog.ListPics->setCurrentRow(8);
        Tick();
        ChooseProgram(4);
        dialog.edtText->setText(QStringLiteral("Чат"));
        if (path == 0)
            dialog.btnCancel->click();
        else
            dialog.close();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(host.settings, stored);
        EXPECT_FALSE(QFile::exists(SettingsFilePath()));
        EXPECT_EQ(host.repaints, 0);
        EXPECT_EQ(host.looks.back(), kNormal);

        ShowWith(stored);
        EXPECT_EQ(dialog.ListPics->currentRow(), 2);
        EXPECT_EQ(Pixels(dialog.imgPreview->pixmap()), BackPicture(2));
        EXPECT_FALSE(dialog.chkProtection->isChecked());
        EXPECT_TRUE(InvariantHolds());
        EXPECT_EQ(dialog.cbxProgramms->currentIndex(), 0);
        EXPECT_EQ(dialog.edtText->text(), QStringLiteral("Калькулятор"));
        EXPECT_EQ(host.looks, (std::vector<Look>{kNormal}));  // the box went off
        dialog.close();
    }
}

// A save that fails: the standard error box while the dialog is still up,
// no repaint, the values in memory kept, and the dialog closes with OK.
TEST_F(SettingsDialogTest, AFailedSaveShowsTheErrorAndStillClosesWithOk)
{
    BlockTheStore();
    for (bool byDoubleClick : {false, true}) {
        SCOPED_TRACE(byDoubleClick ? "double click" : "OK");
        prompts.boxes.clear();
        ShowWith(MakeSettings(0, true, 0, ""));
        ChooseProgram(7);
        if (byDoubleClick)
            DoubleClickBack(5);
        else {
            dialog.ListPics->setCurrentRow(5);
            dialog.btnOK->click();
        }
        ASSERT_EQ(prompts.boxes.size(), 1u);
        // No full stop after a closing quote.
        EXPECT_EQ(prompts.boxes[0].text, QStringLiteral("Failed to set data for 'version'"));
        EXPECT_EQ(prompts.boxes[0].caption, QStringLiteral("Пасьянс \"Зюрвень\""));
        EXPECT_EQ(prompts.boxes[0].icon, PromptIcon::Error);
        EXPECT_TRUE(prompts.boxes[0].dialogVisible);
        EXPECT_EQ(host.repaints, 0);
        EXPECT_EQ(host.settings, MakeSettings(5, true, 7, "Outlook Express"));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(host.looks.back(), kNormal);
    }
}

// ------------------------------------------------------------------- keys

TEST_F(SettingsDialogTest, HelpOpensTopic1002FromTheButtonAndF1Anywhere)
{
    ShowWith(MakeSettings(0, true, 0, "Калькулятор"));
    dialog.btnHelp->click();
    EXPECT_EQ(host.helps, (std::vector<std::pair<QWidget*, int>>{{&dialog, kHelpTopicSettings}}));
    EXPECT_TRUE(dialog.isVisible());

    const struct {
        int page;
        QWidget* focus;
    } places[] = {
        {0, dialog.tabSettings},
        {0, dialog.ListPics},
        {0, dialog.btnOK},
        {0, dialog.btnCancel},
        {0, dialog.btnHelp},
        {1, dialog.tabSettings},
        {1, dialog.chkProtection},
        {1, dialog.cbxProgramms},
        {1, dialog.edtText},
        {1, dialog.btnOK},
        {0, &dialog},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(testing::Message() << "page " << place.page << ", " << place.focus->objectName().toStdString());
        host.helps.clear();
        dialog.tabSettings->setCurrentIndex(place.page);
        place.focus->setFocus();
        QTest::keyClick(place.focus, Qt::Key_F1);
        EXPECT_EQ(host.helps, (std::vector<std::pair<QWidget*, int>>{{&dialog, 1002}}));
        EXPECT_TRUE(dialog.isVisible());
    }

    // Also with the program list open.
    host.helps.clear();
    dialog.cbxProgramms->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_F1);
    EXPECT_EQ(host.helps.size(), 1u);
    dialog.cbxProgramms->hidePopup();

    // Other keys go on to the control; F1 of another window is not ours.
    host.helps.clear();
    QTest::keyClick(dialog.edtText, Qt::Key_F2);
    QWidget other;
    QTest::keyClick(&other, Qt::Key_F1);
    dialog.close();
    QTest::keyClick(dialog.edtText, Qt::Key_F1);  // hidden: not showing
    EXPECT_TRUE(host.helps.empty());
}

TEST_F(SettingsDialogTest, EscAndEnterMeanNothingDialogWide)
{
    ShowWith(MakeSettings(3, true, 2, "Лиса"));
    for (QWidget* focus : std::initializer_list<QWidget*>{dialog.ListPics, dialog.tabSettings, dialog.chkProtection,
                                                          dialog.cbxProgramms, dialog.edtText, &dialog}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        focus->setFocus();
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(focus, key);
            EXPECT_TRUE(dialog.isVisible());
        }
    }
    EXPECT_EQ(host.repaints, 0);
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    EXPECT_EQ(host.settings, MakeSettings(3, true, 2, "Лиса"));

    // Enter presses the button that has the focus, as any desktop button.
    dialog.btnCancel->setFocus();
    QTest::keyClick(dialog.btnCancel, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// -------------------------------------------------------- modal, with help

// As the main window shows it: exec() over the main window. The dialog
// blocks the main window only; a help window, a top-level window of its own,
// takes clicks while the dialog is open.
TEST_F(SettingsDialogTest, ShownModallyOverTheMainWindowLeavesAHelpWindowUsable)
{
    QWidget mainWindow;
    auto* mainButton = new QPushButton(QStringLiteral("main"), &mainWindow);
    mainWindow.resize(200, 100);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    int mainClicks = 0;
    QObject::connect(mainButton, &QPushButton::clicked, [&] { ++mainClicks; });
    // Without the dialog the click reaches the main window.
    QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, mainButton->geometry().center());
    ASSERT_EQ(mainClicks, 1);

    FakeHost modalHost;
    TfrmSettings modal(modalHost, &mainWindow);
    EXPECT_EQ(modal.windowModality(), Qt::WindowModal);

    std::unique_ptr<QPushButton> helpWindow;
    int helpClicks = 0;
    modalHost.onHelp = [&] {
        helpWindow = std::make_unique<QPushButton>(QStringLiteral("help"));
        QObject::connect(helpWindow.get(), &QPushButton::clicked, [&] { ++helpClicks; });
        helpWindow->show();
    };

    Qt::WindowModality during = Qt::NonModal;
    QTimer::singleShot(0, &modal, [&] {
        during = modal.windowModality();
        modal.btnHelp->click();
        // Clicks as the window system delivers them, where modality counts.
        if (helpWindow && QTest::qWaitForWindowExposed(helpWindow.get()))
            QTest::mouseClick(helpWindow->windowHandle(), Qt::LeftButton, {}, helpWindow->rect().center());
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {}, mainButton->geometry().center());
        modal.btnOK->click();
    });
    EXPECT_EQ(modal.exec(), QDialog::Accepted);
    EXPECT_EQ(during, Qt::WindowModal);
    EXPECT_EQ(modalHost.helps.size(), 1u);
    EXPECT_EQ(helpClicks, 1);
    EXPECT_EQ(mainClicks, 1);  // the main window is blocked
    EXPECT_EQ(modalHost.repaints, 1);
    EXPECT_EQ(modalHost.looks.back(), kNormal);
}

}  // namespace
}  // namespace zyurven
