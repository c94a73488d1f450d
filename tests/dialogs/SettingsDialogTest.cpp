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
#include <QPointer>
#include <QPushButton>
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

TEST_F(SettingsDialogTest, IsLaidOutAsDrawn)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройки программы"));
    EXPECT_EQ(dialog.size(), QSize(376, 280));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.font().pixelSize(), 11);

    const struct {
        QWidget* widget;
        QRect geometry;
        QString text;
    } controls[] = {
        {dialog.tabSettings, {8, 8, 361, 233}, {}},
        {dialog.gbxBacks, {0, 0, 353, 202}, QStringLiteral("Выберите обложку")},
        {dialog.ListPics, {8, 16, 129, 177}, {}},
        {dialog.Panel2, {144, 16, 201, 177}, {}},
        {dialog.lblPreview, {0, 0, 201, 25}, QStringLiteral("Просмотр")},
        {dialog.imgPreview, {66, 47, 71, 96}, {}},
        {dialog.gbxAntiBossSettings, {0, 0, 353, 202}, QStringLiteral("Параметры защиты")},
        {dialog.lblAntiBossDescr,
         {6, 16, 341, 50},
         QStringLiteral("Если окно пасьянса свернуть (или переключиться на другое приложение), Anti-Boss "
                        "защита замаскирует его под более нейтральное окно.")},
        {dialog.chkProtection, {8, 69, 121, 17}, QStringLiteral("Включить защиту")},
        {dialog.Bevel1, {8, 90, 337, 3}, {}},
        {dialog.lblMaskAs, {8, 95, 104, 13}, QStringLiteral("Маскировать под:")},
        {dialog.cbxProgramms, {8, 111, 185, 21}, {}},
        {dialog.lblIcon, {205, 114, 64, 13}, QStringLiteral("Иконка:")},
        {dialog.imgIcon, {267, 105, 45, 45}, {}},
        {dialog.lblTaskbarText, {8, 139, 217, 13}, QStringLiteral("Текст на кнопке в панели задач:")},
        {dialog.edtText, {8, 156, 337, 21}, {}},
        {dialog.lblQuickMinimize,
         {8, 183, 337, 13},
         QStringLiteral("* Быстро свернуть пасьянс можно нажатием клавиши Esc")},
        {dialog.btnOK, {8, 247, 81, 25}, QStringLiteral("&ОК")},
        {dialog.btnCancel, {191, 247, 81, 25}, QStringLiteral("&Отмена")},
        {dialog.btnHelp, {287, 247, 81, 25}, QStringLiteral("&Помощь")},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.widget->objectName().toStdString());
        EXPECT_EQ(control.widget->geometry(), control.geometry);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control.widget))
            text = label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(control.widget))
            text = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(control.widget))
            text = button->text();
        EXPECT_EQ(text, control.text);
    }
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

    // The lists.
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
    ASSERT_EQ(dialog.cbxProgramms->count(), 11);
    for (int row = 0; row < 11; ++row)
        EXPECT_EQ(dialog.cbxProgramms->itemText(row),
                  QString::fromUtf8(DisguiseTable[static_cast<std::size_t>(row)].ListName));
    EXPECT_EQ(dialog.cbxProgramms->itemText(2), QStringLiteral("Mozila Firefox "));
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

// The dialog drawn offscreen, both pages: every label's text fits its box.
// ZYURVEN_DIALOG_PICTURES=<folder> keeps the pictures for a look.
TEST_F(SettingsDialogTest, BothPagesDrawWithTheirTextsInside)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        const QFontMetrics metrics(label->font());
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000), flags, label->text());
        EXPECT_LE(needed.width(), label->width());
        EXPECT_LE(needed.height(), label->height());
    }
    host.settings = MakeSettings(7, true, 9, "1. Track 01 - Winamp");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString folder = qEnvironmentVariable("ZYURVEN_DIALOG_PICTURES");
    for (int page : {0, 1}) {
        dialog.tabSettings->setCurrentIndex(page);
        const QPixmap picture = dialog.grab();
        // The group box fits its page, not cut off.
        EXPECT_GE(dialog.tabSettings->currentWidget()->width(), 353);
        EXPECT_GE(dialog.tabSettings->currentWidget()->height(), 202);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(376, 280));
        if (!folder.isEmpty()) {
            const QString name = QStringLiteral("settings-page%1.png").arg(page + 1);
            EXPECT_TRUE(picture.save(QDir(folder).filePath(name)));
        }
    }
    // The chosen card back stands on the green panel, drawn as it is.
    const QImage panel = dialog.Panel2->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(panel.pixelColor(5, 170), QColor(0, 128, 0));
    EXPECT_EQ(panel.copy(66, 47, 71, 96), BackPicture(7));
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
