// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "SettingsHost.h"
#include "help/HelpViewer.h"
#include "persist/SettingsStore.h"
#include "resources/CardBacks.h"
#include "ui/AppIcons.h"
#include "ui/CardImageSet.h"
#include "ui/DeviceGrid.h"
#include "ui/DialogFont.h"
#include "ui/Guarded.h"
#include "ui/WindowAppearance.h"

namespace zyurven {

namespace {

constexpr const char* kCaption = "Настройки программы";
constexpr const char* kSkinsPage = "Обложки";
constexpr const char* kBacksBox = "Выберите обложку";
constexpr const char* kPreview = "Просмотр";
constexpr const char* kBossPage = "Anti-Boss защита";
constexpr const char* kBossBox = "Параметры защиты";
constexpr const char* kBossDescription =
    "Если окно пасьянса свернуть (или переключиться на другое приложение), Anti-Boss защита замаскирует "
    "его под более нейтральное окно.";
constexpr const char* kProtection = "Включить защиту";
constexpr const char* kMaskAs = "Маскировать под:";
constexpr const char* kIcon = "Иконка:";
constexpr const char* kTaskbarText = "Текст на кнопке в панели задач:";
constexpr const char* kQuickMinimize = "* Быстро свернуть пасьянс можно нажатием клавиши Esc";
constexpr const char* kOk = "&ОК";
constexpr const char* kCancel = "&Отмена";
constexpr const char* kHelp = "&Помощь";

constexpr int kClientWidth = 376;
constexpr int kClientHeight = 280;
constexpr int kListItemHeight = 13;
constexpr int kIconSize = 32;  // the system's standard icon size

const QColor kPanelGreen(0, 128, 0);
const QColor kPreviewGrey(227, 223, 224);

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A stored row, or row 0 for one outside the list.
int RowOrFirst(int row, int count)
{
    return row >= 0 && row < count ? row : 0;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, h);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 81, 25);
    // No button answers Enter for the whole dialog: QDialog would otherwise
    // make the first auto-default button the default one when it shows.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

QItemSelectionModel::SelectionFlags CardBackList::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    return flags;
}

TfrmSettings::TfrmSettings(SettingsHost& host, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint),
      host_(host)
{
    setObjectName(QStringLiteral("frmSettings"));
    setFont(DialogFont());
    setFixedSize(kClientWidth, kClientHeight);
    setSizeGripEnabled(false);
    // Modal to the main window only: help windows stay usable.
    if (parent != nullptr)
        setWindowModality(Qt::WindowModal);

    tabSettings = new QTabWidget(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    tabSettings->setGeometry(8, 8, 361, 233);

    // Page 1: the card backs.
    tabSkins = new QWidget;
    tabSkins->setObjectName(QStringLiteral("tabSkins"));
    tabSettings->addTab(tabSkins, QString());

    gbxBacks = new QGroupBox(tabSkins);
    gbxBacks->setObjectName(QStringLiteral("gbxBacks"));
    gbxBacks->setGeometry(0, 0, 353, 202);

    ListPics = new CardBackList(gbxBacks);
    ListPics->setObjectName(QStringLiteral("ListPics"));
    ListPics->setGeometry(8, 16, 129, 177);
    ListPics->setSelectionMode(QAbstractItemView::SingleSelection);
    ListPics->setUniformItemSizes(true);
    ListPics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Panel2 = new QWidget(gbxBacks);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(144, 16, 201, 177);
    Panel2->setAutoFillBackground(true);
    QPalette panelPalette = Panel2->palette();
    panelPalette.setColor(QPalette::Window, kPanelGreen);
    Panel2->setPalette(panelPalette);

    lblPreview = MakeLabel(Panel2, "lblPreview", 0, 0, 201, 25);
    lblPreview->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    QFont previewFont(QStringLiteral("Arimo"));
    previewFont.setStyleHint(QFont::SansSerif);
    previewFont.setPixelSize(16);
    previewFont.setBold(true);
    lblPreview->setFont(previewFont);
    QPalette previewPalette = lblPreview->palette();
    previewPalette.setColor(QPalette::WindowText, kPreviewGrey);
    lblPreview->setPalette(previewPalette);

    imgPreview = MakeLabel(Panel2, "imgPreview", 66, 47, kCardWidth, kCardHeight);

    // Page 2: the disguise.
    tabBoss = new QWidget;
    tabBoss->setObjectName(QStringLiteral("tabBoss"));
    tabSettings->addTab(tabBoss, QString());

    gbxAntiBossSettings = new QGroupBox(tabBoss);
    gbxAntiBossSettings->setObjectName(QStringLiteral("gbxAntiBossSettings"));
    gbxAntiBossSettings->setGeometry(0, 0, 353, 202);

    lblAntiBossDescr = MakeLabel(gbxAntiBossSettings, "lblAntiBossDescr", 6, 16, 341, 50);
    lblAntiBossDescr->setWordWrap(true);
    lblAntiBossDescr->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    chkProtection = new QCheckBox(gbxAntiBossSettings);
    chkProtection->setObjectName(QStringLiteral("chkProtection"));
    chkProtection->setGeometry(8, 69, 121, 17);

    Bevel1 = new QFrame(gbxAntiBossSettings);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(8, 90, 337, 3);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    lblMaskAs = MakeLabel(gbxAntiBossSettings, "lblMaskAs", 8, 95, 104, 13);

    cbxProgramms = new QComboBox(gbxAntiBossSettings);
    cbxProgramms->setObjectName(QStringLiteral("cbxProgramms"));
    cbxProgramms->setGeometry(8, 111, 185, 21);
    cbxProgramms->setEditable(false);
    cbxProgramms->setEnabled(false);

    lblIcon = MakeLabel(gbxAntiBossSettings, "lblIcon", 205, 114, 64, 13);
    lblIcon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    imgIcon = MakeLabel(gbxAntiBossSettings, "imgIcon", 267, 105, 45, 45);
    imgIcon->setAlignment(Qt::AlignCenter);
    imgIcon->setScaledContents(true);  // the 32-pixel icon fills the 45 pixels

    lblTaskbarText = MakeLabel(gbxAntiBossSettings, "lblTaskbarText", 8, 139, 217, 13);

    edtText = new QLineEdit(gbxAntiBossSettings);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setGeometry(8, 156, 337, 21);
    edtText->setEnabled(false);

    lblQuickMinimize = MakeLabel(gbxAntiBossSettings, "lblQuickMinimize", 8, 183, 337, 13);
    QPalette notePalette = lblQuickMinimize->palette();
    notePalette.setColor(QPalette::WindowText, Qt::red);
    lblQuickMinimize->setPalette(notePalette);

    btnOK = MakeButton(this, "btnOK", 8, 247);
    btnCancel = MakeButton(this, "btnCancel", 191, 247);
    btnHelp = MakeButton(this, "btnHelp", 287, 247);

    // Tab order: the page control with the controls of its pages, then the
    // three buttons.
    setTabOrder(tabSettings, ListPics);
    setTabOrder(ListPics, chkProtection);
    setTabOrder(chkProtection, cbxProgramms);
    setTabOrder(cbxProgramms, edtText);
    setTabOrder(edtText, btnOK);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnHelp);

    tabSettings->setCurrentIndex(0);  // later showings keep the page last used

    // The lists.
    ListPics->clear();
    for (const CardBack& back : kCardBacks) {
        auto* item = new QListWidgetItem(Text(back.name), ListPics);
        item->setSizeHint(QSize(0, kListItemHeight));
    }
    for (const DisguiseRow& row : DisguiseTable)
        cbxProgramms->addItem(Text(row.ListName));

    // The texts.
    setWindowTitle(Text(kCaption));
    tabSettings->setTabText(0, Text(kSkinsPage));
    tabSettings->setTabText(1, Text(kBossPage));
    gbxBacks->setTitle(Text(kBacksBox));
    lblPreview->setText(Text(kPreview));
    gbxAntiBossSettings->setTitle(Text(kBossBox));
    lblAntiBossDescr->setText(Text(kBossDescription));
    chkProtection->setText(Text(kProtection));
    lblMaskAs->setText(Text(kMaskAs));
    lblIcon->setText(Text(kIcon));
    lblTaskbarText->setText(Text(kTaskbarText));
    lblQuickMinimize->setText(Text(kQuickMinimize));
    btnOK->setText(Text(kOk));
    btnCancel->setText(Text(kCancel));
    btnHelp->setText(Text(kHelp));

    // The handlers. The box reports every change of state, the player's and
    // FormShow's; the program list only the player's choices; the edit box
    // every change of text.
    connect(ListPics, &QListWidget::currentRowChanged, this, [this] { ListPicsClick(); });
    connect(ListPics, &QListWidget::itemDoubleClicked, this, [this] { ListPicsDblClick(); });
    connect(chkProtection, &QCheckBox::toggled, this, [this] { chkProtectionClick(); });
    connect(cbxProgramms, &QComboBox::activated, this, [this] { cbxProgrammsChange(); });
    connect(edtText, &QLineEdit::textChanged, this, [this] { edtTextChange(); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmSettings::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmSettings::btnHelpClick);
}

TfrmSettings::~TfrmSettings()
{
    qApp->removeEventFilter(this);
}

int TfrmSettings::SelectedProgram() const
{
    return RowOrFirst(cbxProgramms->currentIndex(), kDisguiseCount);
}

int TfrmSettings::SelectedSkin() const
{
    return RowOrFirst(ListPics->currentRow(), kCardBackCount);
}

QByteArray TfrmSettings::CaptionText() const
{
    // The caption is 8-bit text in the system's code page.
    return edtText->text().toLocal8Bit();
}

void TfrmSettings::ShowDisguise()
{
    host_.SetAppearance(SelectedProgram(), CaptionText(), imgIcon);
}

void TfrmSettings::FormShow()
{
    const Settings stored = host_.HostSettings();

    cbxProgramms->setCurrentIndex(RowOrFirst(stored.disguiseIndex, kDisguiseCount));
    // A change of state runs chkProtectionClick, with the edit's old text.
    chkProtection->setChecked(stored.disguiseEnabled);
    // A change of text runs edtTextChange.
    edtText->setText(QString::fromLocal8Bit(stored.disguiseCaption));
    {
        const QSignalBlocker quiet(ListPics);
        ListPics->setCurrentRow(RowOrFirst(stored.skinIndex, kCardBackCount));
    }
    ListPicsClick();

    if (chkProtection->isChecked()) {
        // The main window wears the disguise while the dialog is open.
        ShowDisguise();
    } else {
        const QString iconName = Text(DisguiseTable[static_cast<std::size_t>(SelectedProgram())].IconName);
        imgIcon->setPixmap(IconByName(iconName).pixmap(kIconSize, kIconSize));
        imgIcon->update();
    }
}

void TfrmSettings::ListPicsClick()
{
    // The back drawn for the device pixels of the dialog's screen.
    const qreal ratio = imgPreview->devicePixelRatioF();
    QPixmap picture(DeviceRect(QRect(0, 0, kCardWidth, kCardHeight), ratio).size());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        CardImageSet::Embedded().Draw(painter, 0, 0, kFirstBackImage + SelectedSkin());
    }
    imgPreview->setPixmap(picture);
    imgPreview->update();
}

void TfrmSettings::ListPicsDblClick()
{
    btnOKClick();
}

void TfrmSettings::chkProtectionClick()
{
    const bool ticked = chkProtection->isChecked();
    cbxProgramms->setEnabled(ticked);
    edtText->setEnabled(ticked);
    if (ticked)
        ShowDisguise();
    else
        host_.SetAppearance(-1, {}, nullptr);
}

void TfrmSettings::cbxProgrammsChange()
{
    // Replaces whatever the player typed. A change of text shows it through
    // edtTextChange first; it is shown once more in any case.
    edtText->setText(Text(DisguiseTable[static_cast<std::size_t>(SelectedProgram())].DefaultCaption));
    ShowDisguise();
}

void TfrmSettings::edtTextChange()
{
    if (chkProtection->isChecked())
        ShowDisguise();
}

void TfrmSettings::btnOKClick()
{
    Settings& settings = host_.HostSettings();
    settings.skinIndex = SelectedSkin();
    settings.disguiseEnabled = chkProtection->isChecked();
    settings.disguiseCaption = CaptionText();
    settings.disguiseIndex = SelectedProgram();
    // A failed write ends here in the standard error box: no repaint, but the
    // values above stay and the dialog still closes with OK, the button's
    // result.
    Guarded([&] {
        SaveSettings(settings);
        host_.RepaintBoard();
    });
    accept();
}

void TfrmSettings::FormClose()
{
    host_.SetAppearance(-1, {}, nullptr);
}

void TfrmSettings::btnHelpClick()
{
    host_.ShowHelpTopic(this, kHelpTopicSettings);
}

bool TfrmSettings::FormKeyDown(int key)
{
    if (key != Qt::Key_F1)
        return false;
    btnHelpClick();
    return true;
}

void TfrmSettings::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfrmSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        qApp->installEventFilter(this);
        FormShow();
    }
}

void TfrmSettings::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void TfrmSettings::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        // As on the desktop: Enter presses the button that has the focus.
        for (QPushButton* button : {btnOK, btnCancel, btnHelp}) {
            if (focusWidget() == button) {
                button->click();
                break;
            }
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmSettings::IsOwnWidget(const QObject* object) const
{
    // The dialog and its controls, and the pop-up list of its drop-down,
    // which is a window of its own; a message box it owns is not.
    const QWidget* widget = qobject_cast<const QWidget*>(object);
    while (widget != nullptr) {
        if (widget == this)
            return true;
        if (widget->isWindow() && widget->windowType() != Qt::Popup)
            return false;
        widget = widget->parentWidget();
    }
    return false;
}

bool TfrmSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible() && IsOwnWidget(watched)) {
        if (FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zyurven
