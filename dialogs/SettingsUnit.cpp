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
#include "ui/DialogKit.h"
#include "ui/Guarded.h"
#include "ui/WindowAppearance.h"

namespace zyurven {

namespace {

constexpr int kClientWidth = 376;
constexpr int kClientHeight = 280;
constexpr int kListItemHeight = 13;
constexpr int kIconSize = 32;  // the system's standard icon size

const QColor kPanelGreen(0, 128, 0);
const QColor kPreviewGrey(227, 223, 224);

// Every control by its name: where it sits (left, top, width, height in
// pixels of its parent; none for the dialog and the two pages, which the
// window and the page control place) and the text the constructor gives it.
struct ControlRow {
    const char* name;
    QRect place;
    const char* text;  // none: the control shows no text of its own
};

constexpr ControlRow kControls[] = {
    {"frmSettings", {}, "Настройки программы"},
    {"tabSettings", {8, 8, 361, 233}, nullptr},
    {"tabSkins", {}, "Обложки"},
    {"gbxBacks", {0, 0, 353, 202}, "Выберите обложку"},
    {"ListPics", {8, 16, 129, 177}, nullptr},
    {"Panel2", {144, 16, 201, 177}, nullptr},
    {"lblPreview", {0, 0, 201, 25}, "Просмотр"},
    {"imgPreview", {66, 47, kCardWidth, kCardHeight}, nullptr},
    {"tabBoss", {}, "Anti-Boss защита"},
    {"gbxAntiBossSettings", {0, 0, 353, 202}, "Параметры защиты"},
    {"lblAntiBossDescr",
     {6, 16, 341, 50},
     "Если окно пасьянса свернуть (или переключиться на другое приложение), Anti-Boss защита замаскирует "
     "его под более нейтральное окно."},
    {"chkProtection", {8, 69, 121, 17}, "Включить защиту"},
    {"Bevel1", {8, 90, 337, 3}, nullptr},
    {"lblMaskAs", {8, 95, 104, 13}, "Маскировать под:"},
    {"cbxProgramms", {8, 111, 185, 21}, nullptr},
    {"lblIcon", {205, 114, 64, 13}, "Иконка:"},
    {"imgIcon", {267, 105, 45, 45}, nullptr},
    {"lblTaskbarText", {8, 139, 217, 13}, "Текст на кнопке в панели задач:"},
    {"edtText", {8, 156, 337, 21}, nullptr},
    {"lblQuickMinimize", {8, 183, 337, 13}, "* Быстро свернуть пасьянс можно нажатием клавиши Esc"},
    {"btnOK", {8, 247, 81, 25}, texts::kOkButton},
    {"btnCancel", {191, 247, 81, 25}, texts::kCancelButton},
    {"btnHelp", {287, 247, 81, 25}, texts::kHelpButton},
};

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A stored row, or row 0 for one outside the list.
int RowOrFirst(int row, int count)
{
    return row >= 0 && row < count ? row : 0;
}

// A control of kind T named `name`, placed and captioned later from kControls.
template <typename T>
T* NewControl(QWidget* parent, const char* name)
{
    auto* control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QPushButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = NewControl<QPushButton>(parent, name);
    // No button answers Enter for the whole dialog: QDialog would otherwise
    // make the first auto-default button the default one when it shows.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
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
    : FixedDialog(parent, QSize(kClientWidth, kClientHeight)), host_(host)
{
    setObjectName(QStringLiteral("frmSettings"));
    // Modal to the main window only: help windows stay usable.
    if (parent != nullptr)
        setWindowModality(Qt::WindowModal);

    tabSettings = NewControl<QTabWidget>(this, "tabSettings");
    BuildSkinsPage();
    BuildBossPage();
    btnOK = NewButton(this, "btnOK");
    btnCancel = NewButton(this, "btnCancel");
    btnHelp = NewButton(this, "btnHelp");
    PlaceAndCaption();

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
    FillLists();
    ConnectHandlers();
}

void TfrmSettings::BuildSkinsPage()
{
    tabSkins = new QWidget;
    tabSkins->setObjectName(QStringLiteral("tabSkins"));
    tabSettings->addTab(tabSkins, QString());
    gbxBacks = NewControl<QGroupBox>(tabSkins, "gbxBacks");

    ListPics = NewControl<CardBackList>(gbxBacks, "ListPics");
    ListPics->setSelectionMode(QAbstractItemView::SingleSelection);
    ListPics->setUniformItemSizes(true);
    ListPics->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The preview: the chosen back on a green panel under a light grey heading.
    Panel2 = NewControl<QWidget>(gbxBacks, "Panel2");
    Panel2->setAutoFillBackground(true);
    SetColour(Panel2, QPalette::Window, kPanelGreen);
    lblPreview = NewLabel(Panel2, "lblPreview");
    lblPreview->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblPreview->setFont(HeadingFont());
    SetColour(lblPreview, QPalette::WindowText, kPreviewGrey);
    imgPreview = NewLabel(Panel2, "imgPreview");
}

void TfrmSettings::BuildBossPage()
{
    tabBoss = new QWidget;
    tabBoss->setObjectName(QStringLiteral("tabBoss"));
    tabSettings->addTab(tabBoss, QString());
    gbxAntiBossSettings = NewControl<QGroupBox>(tabBoss, "gbxAntiBossSettings");
    QWidget* box = gbxAntiBossSettings;

    lblAntiBossDescr = NewLabel(box, "lblAntiBossDescr");
    lblAntiBossDescr->setWordWrap(true);
    lblAntiBossDescr->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    chkProtection = NewControl<QCheckBox>(box, "chkProtection");
    Bevel1 = NewControl<QFrame>(box, "Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    // The program list and the caption edit are enabled only while the box
    // is ticked.
    lblMaskAs = NewLabel(box, "lblMaskAs");
    cbxProgramms = NewControl<QComboBox>(box, "cbxProgramms");
    cbxProgramms->setEditable(false);
    cbxProgramms->setEnabled(false);
    lblIcon = NewLabel(box, "lblIcon");
    lblIcon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    imgIcon = NewLabel(box, "imgIcon");
    imgIcon->setAlignment(Qt::AlignCenter);
    imgIcon->setScaledContents(true);  // the 32-pixel icon fills the 45 pixels
    lblTaskbarText = NewLabel(box, "lblTaskbarText");
    edtText = NewControl<QLineEdit>(box, "edtText");
    edtText->setEnabled(false);

    lblQuickMinimize = NewLabel(box, "lblQuickMinimize");
    SetColour(lblQuickMinimize, QPalette::WindowText, Qt::red);
}

void TfrmSettings::PlaceAndCaption()
{
    for (const ControlRow& row : kControls) {
        const QString name = QString::fromLatin1(row.name);
        QWidget* control = name == objectName() ? this : findChild<QWidget*>(name);
        if (!row.place.isNull())
            control->setGeometry(row.place);
        if (row.text == nullptr)
            continue;
        if (control == this)
            setWindowTitle(Text(row.text));
        else if (const int page = tabSettings->indexOf(control); page >= 0)
            tabSettings->setTabText(page, Text(row.text));
        else if (auto* box = qobject_cast<QGroupBox*>(control))
            box->setTitle(Text(row.text));
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(Text(row.text));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(Text(row.text));
    }
}

void TfrmSettings::FillLists()
{
    ListPics->clear();
    for (const CardBack& back : kCardBacks) {
        auto* item = new QListWidgetItem(Text(back.name), ListPics);
        item->setSizeHint(QSize(0, kListItemHeight));
    }
    for (const DisguiseRow& row : DisguiseTable)
        cbxProgramms->addItem(Text(row.ListName));
}

void TfrmSettings::ConnectHandlers()
{
    // The box reports every change of state, the player's and FormShow's;
    // the program list only the player's choices; the edit box every change
    // of text.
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
    FixedDialog::done(result);
}

void TfrmSettings::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!event->spontaneous()) {
        qApp->installEventFilter(this);
        FormShow();
    }
}

void TfrmSettings::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        qApp->removeEventFilter(this);
    FixedDialog::hideEvent(event);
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
    FixedDialog::keyPressEvent(event);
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
    return FixedDialog::eventFilter(watched, event);
}

}  // namespace zyurven
