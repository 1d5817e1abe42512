/*
 * A tabbed sheet of print offsets, one page per printed page, each moved in fixed steps by arrow
 * buttons. The owner sets the page count, titles and offsets in tenths of a millimetre before
 * DoModal, which builds the tabs and buttons anew on each run, and reads the offsets back
 * afterwards. The no-show-before-print check is a single flag shared by all pages: leaving a page
 * stores its box, entering a page loads it. A change on any page enables Apply, which only takes
 * the current page's check and clears the change marks, because the offsets already live in the
 * pages.
 */
#include "forms/widgets/Common_DlgMargin02.h"

#include "forms/model/FormsMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/model/PlatformMessages.h"
#include "platform/widgets/BitmapButton.h"
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/ModalRunner.h"
#include "resources/DialogTemplates.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

// ---------------------------------------------------------------------------------------
// One page

Common_DlgMargin02_Page::Common_DlgMargin02_Page(QWidget* parent) : KwbDialog(DialogTemplates::MarginPage, parent)
{
    // A page lives inside the sheet's tabs, not in a window of its own.
    setWindowFlags(Qt::Widget);
    // The arrow buttons' template texts are letters; a screen reader says where they move.
    const std::pair<int, const char*> arrows[] = {{LeftId, FormsMessages::moveLeftName()},
                                                  {RightId, FormsMessages::moveRightName()},
                                                  {UpId, FormsMessages::moveUpName()},
                                                  {DownId, FormsMessages::moveDownName()}};
    // Buttons that the template lacks are skipped.
    for (const auto& [id, name] : arrows) {
        if (auto* button = control<BitmapButton>(id)) {
            button->SizeToContent();
            button->setAccessibleName(QString::fromUtf8(name));
        }
    }
    connect(control<QAbstractButton>(NoShowId), &QAbstractButton::clicked, this, [this] { setChanged(true); });
}

// Positive means right, negative means left with the sign dropped, and exactly 0 gives the
// unchanged text; -1.5 is shown as a left offset of 1.5.
QString Common_DlgMargin02_Page::horizontalText(float h)
{
    if (h > 0)
        return QString::asprintf(FormsMessages::offsetRight(), double(h));
    if (h < 0)
        return QString::asprintf(FormsMessages::offsetLeft(), double(-h));
    return FormsMessages::offsetUnchanged();
}

QString Common_DlgMargin02_Page::verticalText(float v)
{
    if (v > 0)
        return QString::asprintf(FormsMessages::offsetDown(), double(v));
    if (v < 0)
        return QString::asprintf(FormsMessages::offsetUp(), double(-v));
    return FormsMessages::offsetUnchanged();
}

float Common_DlgMargin02_Page::stepMinus(float value)
{
    // Above -Limit the value moves down one Step; at or below -Limit it stays at -Limit.
    return value > -Limit ? value - Step : -Limit;
}

float Common_DlgMargin02_Page::stepPlus(float value)
{
    return value < Limit ? value + Step : Limit;
}

// Writes the texts straight to their controls, without a data exchange, so the check box keeps its
// current state.
void Common_DlgMargin02_Page::UpdateTexts()
{
    HorzText = horizontalText(HorzOffset);
    VertText = verticalText(VertOffset);
    SetDlgItemText(HorzTextId, HorzText);
    SetDlgItemText(VertTextId, VertText);
}

// Only marking a page changed emits the signal; clearing the mark emits nothing, so disabling
// Apply again is up to the sheet.
void Common_DlgMargin02_Page::setChanged(bool changed)
{
    m_changed = changed;
    if (changed)
        emit this->changed();
}

void Common_DlgMargin02_Page::DoDataExchange(DataExchange& dx)
{
    // The offsets themselves are not exchanged, only their texts and the check, so reading a page
    // back never alters HorzOffset or VertOffset.
    DDX_Check(dx, NoShowId, NoShowBeforePrint);
    DDX_Text(dx, HorzTextId, HorzText);
    DDX_Text(dx, VertTextId, VertText);
}

bool Common_DlgMargin02_Page::OnInitDialog()
{
    // Built from the offsets the sheet set before DoModal; the base initialisation then shows
    // them.
    HorzText = horizontalText(HorzOffset);
    VertText = verticalText(VertOffset);
    KwbDialog::OnInitDialog();
    AddToolTip(LeftId, FormsMessages::markLeftTip(), FormsMessages::markLeftTipEn());
    AddToolTip(RightId, FormsMessages::markRightTip(), FormsMessages::markRightTipEn());
    AddToolTip(UpId, FormsMessages::markUpTip(), FormsMessages::markUpTipEn());
    AddToolTip(DownId, FormsMessages::markDownTip(), FormsMessages::markDownTipEn());
    AddToolTip(NoShowId, FormsMessages::noShowTip(), FormsMessages::noShowTipEn());
    AddToolTip(HorzTextId, FormsMessages::leftMarginTip(), FormsMessages::leftMarginTipEn());
    AddToolTip(VertTextId, FormsMessages::topMarginTip(), FormsMessages::topMarginTipEn());
    return true;
}

bool Common_DlgMargin02_Page::OnCommand(int id)
{
    // Each arrow moves its offset one Step, then leaves the switch to refresh both texts and mark
    // the page changed; for example LeftId at 0 gives -Step and a left text. OK, Cancel and other
    // ids return before that.
    switch (id) {
    case LeftId: HorzOffset = stepMinus(HorzOffset); break;
    case RightId: HorzOffset = stepPlus(HorzOffset); break;
    case UpId: VertOffset = stepMinus(VertOffset); break;
    case DownId: VertOffset = stepPlus(VertOffset); break;
    case IdOk:
    case IdCancel:
        // Enter and Esc on a page end the sheet.
        if (auto* sheet = qobject_cast<QDialog*>(parentWidget() ? window() : nullptr)) {
            id == IdOk ? sheet->accept() : sheet->reject();
            return true;
        }
        return KwbDialog::OnCommand(id);
    default: return KwbDialog::OnCommand(id);
    }
    UpdateTexts();
    setChanged(true);
    return true;
}

// ---------------------------------------------------------------------------------------
// The sheet

Common_DlgMargin02::Common_DlgMargin02(QWidget* parent) : QDialog(parent)
{
    // Every possible page is made up front and hidden, whatever the count; DoModal shows only the
    // first m_pageCount.
    for (int i = 0; i < MaxPages; ++i) {
        m_titles[size_t(i)] = FormsMessages::marginPageTitle().arg(i + 1);
        m_pages[size_t(i)] = new Common_DlgMargin02_Page(this);
        m_pages[size_t(i)]->hide();
        // m_apply is null until DoModal creates it, so changes made before then enable nothing.
        connect(m_pages[size_t(i)], &Common_DlgMargin02_Page::changed, this, [this] {
            if (m_apply)
                m_apply->setEnabled(true);
        });
    }
}

Common_DlgMargin02::~Common_DlgMargin02() = default;

void Common_DlgMargin02::SetPageCount(int count)
{
    // A count out of range shows a message and keeps the previous count.
    if (count < MinPages || count > MaxPages) {
        MessageBox::show(FormsMessages::marginsTooManyPages(), MessageBox::Ok);
        return;
    }
    m_pageCount = count;
}

void Common_DlgMargin02::SetCaption(const QString& caption)
{
    m_caption = caption;
}

bool Common_DlgMargin02::has(int page) const
{
    // Pages 1 and 2 always exist; 3 to 6 only while the count includes them.
    return page >= 1 && page <= MaxPages && (page <= MinPages || page <= m_pageCount);
}

void Common_DlgMargin02::SetPageTitle(int page, const QString& title)
{
    // Titles beyond the current count can still be set; they appear once the count includes their
    // page.
    if (page >= 1 && page <= MaxPages)
        m_titles[size_t(page - 1)] = title;
}

QString Common_DlgMargin02::pageTitle(int page) const
{
    return page >= 1 && page <= MaxPages ? m_titles[size_t(page - 1)] : QString();
}

Common_DlgMargin02_Page* Common_DlgMargin02::page(int page) const
{
    return page >= 1 && page <= MaxPages ? m_pages[size_t(page - 1)] : nullptr;
}

int Common_DlgMargin02::toTenths(float millimetres)
{
    // For example, 1.25 mm gives 12.5, which rounds to 13 tenths, and -1.25 mm gives -13.
    return int(std::lround(double(millimetres) * 10.0));
}

void Common_DlgMargin02::SetHorzOffset(int page, int tenths)
{
    // Pages outside the count are ignored here, and the getters read them as 0.
    if (has(page))
        m_pages[size_t(page - 1)]->HorzOffset = toMillimetres(tenths);
}

int Common_DlgMargin02::GetHorzOffset(int page) const
{
    return has(page) ? toTenths(m_pages[size_t(page - 1)]->HorzOffset) : 0;
}

void Common_DlgMargin02::SetVertOffset(int page, int tenths)
{
    if (has(page))
        m_pages[size_t(page - 1)]->VertOffset = toMillimetres(tenths);
}

int Common_DlgMargin02::GetVertOffset(int page) const
{
    return has(page) ? toTenths(m_pages[size_t(page - 1)]->VertOffset) : 0;
}

void Common_DlgMargin02::SetOffsets(int page, const FormPrintSettings::Offsets& offsets)
{
    SetHorzOffset(page, offsets.left);
    SetVertOffset(page, offsets.top);
}

FormPrintSettings::Offsets Common_DlgMargin02::GetOffsets(int page) const
{
    return {GetHorzOffset(page), GetVertOffset(page)};
}

void Common_DlgMargin02::leavePage(int index)
{
    // An index outside the count, including -1 before any page was entered, does nothing.
    if (index < 0 || index >= m_pageCount)
        return;
    Common_DlgMargin02_Page* left = m_pages[size_t(index)];
    // Reads the page's controls back so that its check reaches the shared flag.
    left->UpdateData(true);
    m_noShowBeforePrint = left->NoShowBeforePrint;
}

void Common_DlgMargin02::enterPage(int index)
{
    // Loads the shared flag into the page and writes it, along with the offset texts, to the
    // page's controls, then makes the page current.
    if (index < 0 || index >= m_pageCount)
        return;
    Common_DlgMargin02_Page* entered = m_pages[size_t(index)];
    entered->NoShowBeforePrint = m_noShowBeforePrint;
    entered->UpdateData(false);
    m_currentIndex = index;
}

void Common_DlgMargin02::apply()
{
    // Applying stores only the current page's check; the offsets need no storing.
    leavePage(m_currentIndex);
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[size_t(i)]->setChanged(false);
    if (m_apply)
        m_apply->setEnabled(false);
}

int Common_DlgMargin02::DoModal()
{
    // The layout and tab widget from an earlier run are deleted and built anew.
    delete layout();
    delete m_tabs;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    // Every tab title in full: the sheet grows to its tabs instead of scrolling them.
    m_tabs->setUsesScrollButtons(false);
    for (int i = 0; i < m_pageCount; ++i) {
        Common_DlgMargin02_Page* page = m_pages[size_t(i)];
        // Each page is initialised again so its texts follow offsets set since the last run, and
        // its change mark is cleared so Apply starts disabled.
        page->OnInitDialog();
        page->setChanged(false);
        m_tabs->addTab(page, m_titles[size_t(i)]);
        page->show();
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(PlatformMessages::okButton(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QString::number(KwbDialog::IdOk));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(PlatformMessages::cancelButton(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QString::number(KwbDialog::IdCancel));
    m_apply = buttons->addButton(FormsMessages::applyButton(), QDialogButtonBox::ApplyRole);
    m_apply->setObjectName(QString::number(ApplyId));
    m_apply->setEnabled(false);
    QPushButton* help = buttons->addButton(PlatformMessages::help(), QDialogButtonBox::HelpRole);
    help->setObjectName(QString::number(KwbDialog::IdHelp));
    connect(ok, &QPushButton::clicked, this, &Common_DlgMargin02::accept);
    connect(cancel, &QPushButton::clicked, this, &Common_DlgMargin02::reject);
    connect(m_apply, &QPushButton::clicked, this, &Common_DlgMargin02::apply);
    connect(help, &QPushButton::clicked, this, [] { DialogHost::current().showGeneralHelp(); });
    // F1 on the tabs and the buttons of the sheet too, not only inside a page.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, [] { DialogHost::current().showGeneralHelp(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
    setWindowTitle(m_caption);

    // The tab-change connection is made only after the tabs are filled and page 0 is entered, so
    // the change signal sent while the first tab was added neither leaves nor enters a page.
    m_currentIndex = -1;
    enterPage(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // The old page is left first so that its check is stored before the new page loads it.
        leavePage(m_currentIndex);
        enterPage(index);
    });
    // Any result other than Accepted, a closed window included, is reported as Cancel.
    return ModalRunner::run(*this) == QDialog::Accepted ? KwbDialog::IdOk : KwbDialog::IdCancel;
}

void Common_DlgMargin02::accept()
{
    // Like a tab change, this stores the current page's check before the sheet closes.
    leavePage(m_currentIndex);
    QDialog::accept();
}

void Common_DlgMargin02::reject()
{
    // Nothing is read back from the current page, so a check changed there since the last leave or
    // Apply is dropped.
    QDialog::reject();
}
