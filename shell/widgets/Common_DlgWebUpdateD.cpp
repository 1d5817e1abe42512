/*
 * Checks a server's update index for the installed program and, when a newer version is listed,
 * writes and opens a local download page. SetInstalledVersion fills the three version numbers
 * before the dialog runs. The load command runs OnLoadUpdateInfo, which keeps what it found in
 * IndexName and Record and enables the download button only for an offered update. OnOK evaluates
 * that stored record again before calling ShowUpdatePage, and OnCancel ends a running request
 * instead of closing.
 */
#include "shell/widgets/Common_DlgWebUpdateD.h"

#include "platform/model/AtomicFile.h"
#include "platform/model/MessageBox.h"
#include "shell/model/ShellMessages.h"
#include "shell/model/SupportDataFile.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>

namespace {

// Reads the decimal digits at the start of text and stops at the first non-digit, so empty or
// non-numeric text gives 0. Once the value passes 100000 no further digit is added, which keeps
// the result within int.
int leadingDigits(const QString& text)
{
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9' || value > 100000)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

const QString NoBrowserText = ShellMessages::noBrowserFound();

}  // namespace

Common_DlgWebUpdateD::Common_DlgWebUpdateD(QWidget* parent)
    : KwbDialog(TemplateId, parent), OpenPage([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{}

void Common_DlgWebUpdateD::SetInstalledVersion(const QString& versionText)
{
    // Each piece is cut by fixed position: for "3.11.08", left(1) is "3", mid(2, 2) is "11" and
    // right(2) is "08", giving 3, 11 and 8.
    InstalledMajor = leadingDigits(versionText.left(1));
    InstalledMinor = leadingDigits(versionText.mid(2, 2));
    InstalledBuild = leadingDigits(versionText.right(2));
}

UpdateIndex::Version Common_DlgWebUpdateD::installed() const
{
    return {InstalledMajor, InstalledMinor, InstalledBuild};
}

bool Common_DlgWebUpdateD::OnInitDialog()
{
    KwbDialog::OnInitDialog();
    SetDlgItemText(ProductId, ProductName);
    SetDlgItemText(InstalledId, UpdateIndex::versionText(InstalledMajor, InstalledMinor, InstalledBuild));
    if (QWidget* download = control(IdOk))
        download->setEnabled(false);
    if (QWidget* load = control(LoadId))
        load->setFocus();
    return false;
}

bool Common_DlgWebUpdateD::OnCommand(int id)
{
    if (id == LoadId) {
        OnLoadUpdateInfo();
        return true;
    }
    return KwbDialog::OnCommand(id);
}

void Common_DlgWebUpdateD::OnLoadUpdateInfo()
{
    // The window keeps painting while the index comes; "Abbrechen" ends the request.
    QWidget* load = control(LoadId);
    if (load)
        load->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The load button stays disabled until Get returns, so no second request can be started from
    // it.
    const HttpsGet::Result answer = Request.Get(QUrl(ServerAddress + QString::fromLatin1(IndexPath)), "Text/*");
    QApplication::restoreOverrideCursor();
    if (load) {
        load->setEnabled(true);
        load->setFocus();
    }
    // A cancelled request leaves the dialog as it was and shows no message.
    if (answer.cancelled)
        return;
    if (!answer.answered) {
        // The result line keeps what it said before.
        MessageBox::show(answer.error, MessageBox::Ok | MessageBox::IconError);
        return;
    }
    const std::optional<UpdateIndexRecord> found = UpdateIndex::findRecord(answer.body, ProductName);
    // With no record found, IndexName falls back to "@" and Record to an empty record; OnOK relies
    // on "@" to rebuild the missing result.
    IndexName = found ? found->Name : QStringLiteral("@");
    Record = found.value_or(UpdateIndexRecord{});
    switch (UpdateIndex::evaluate(found, installed())) {
    case UpdateIndex::Verdict::TransferError: SetDlgItemText(ResultId, ShellMessages::transferError()); break;
    case UpdateIndex::Verdict::UpToDate:
        SetDlgItemText(ResultId, ShellMessages::versionUpToDate().arg(IndexName));
        break;
    case UpdateIndex::Verdict::UpdateAvailable:
        SetDlgItemText(ResultId, ShellMessages::currentVersionIs().arg(IndexName, Record.Version));
        // An offered update swaps the buttons: load is disabled and the download (OK) button
        // becomes the active one.
        if (load)
            load->setEnabled(false);
        if (auto* download = control<QPushButton>(IdOk)) {
            download->setEnabled(true);
            download->setFocus();
        }
        break;
    }
}

QString Common_DlgWebUpdateD::PagePath()
{
    return SupportDataFile::Folder() + QStringLiteral("/Update.html");
}

bool Common_DlgWebUpdateD::ShowUpdatePage()
{
    const QString path = PagePath();
    const QByteArray page = UpdateIndex::updatePage(Record, installed(), ServerAddress);
    if (AtomicFile::write(path, page) != AtomicFile::Result::Written) {
        MessageBox::show(ShellMessages::updatePageNotWritten().arg(QDir::toNativeSeparators(path)),
                         MessageBox::Ok | MessageBox::IconError);
        return false;
    }
    // A page that was written but could not be opened still lets the dialog close; the clerk only
    // gets a notice.
    if (!OpenPage(QUrl::fromLocalFile(path)))
        MessageBox::show(NoBrowserText, MessageBox::Ok);
    return true;
}

void Common_DlgWebUpdateD::OnCancel()
{
    // During a request "Abbrechen" (and Escape, and closing the window) ends the request;
    // the dialog stays with what it showed before.
    if (Request.IsRunning()) {
        Request.Cancel();
        return;
    }
    KwbDialog::OnCancel();
}

void Common_DlgWebUpdateD::OnOK()
{
    // OK pressed during a request is ignored, and the verdict is computed again from IndexName and
    // Record rather than taken from the button state.
    if (Request.IsRunning())
        return;
    // Only an offered update leads here; the button is disabled otherwise.
    if (UpdateIndex::evaluate(IndexName == QStringLiteral("@") ? std::nullopt : std::optional(Record), installed()) !=
        UpdateIndex::Verdict::UpdateAvailable)
        return;
    // A failed page write returns false, so the dialog stays open.
    if (ShowUpdatePage())
        EndDialog(IdOk);
}
