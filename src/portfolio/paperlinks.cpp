/*
 * Opens the windows related to the paper shown in a cheque or note window. Each handler reads the
 * key or the texts it needs from that window at the moment of the click, checks its own
 * preconditions and returns false before opening anything when one fails. Account and report
 * windows are opened through a request handed to `openWindow`; files and notes go straight to
 * their own windows with a target record and a copy of the rights, adjusted to the paper type.
 */
#include "paperlinks.h"

#include "dataset.h"
#include "messages.h"
#include "moduleopener.h"
#include "paperwindow.h"
#include "requests/accountrequests.h"
#include "requests/portfoliorequests.h"
#include "tfrm_dosyayonetimi.h"
#include "tfrm_notlar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace nor::portfolio {

const QString PaperLinks::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

namespace {

QString field(const char* name)
{
    return QString::fromLatin1(name);
}

}  // namespace

// Made a child of the window, so Qt deletes it along with the window. `Diger1` must already exist
// when this runs, because menu actions are added to it here. The buttons get the window as parent
// but no place in a layout; the window does that.
PaperLinks::PaperLinks(PaperWindow& window) : QObject(&window), m_window(window)
{
    const bool cheque = window.type() == PaperType::Cheque;
    // Ties each button to the class of the window it opens. `btn_carihareket` and `SpeedButton2`
    // name the same class, as they open the same window for the entry and the exit account.
    const auto button = [&window](const QString& text, const char* name, const QString& windowClass) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        window.linkWindow(b, windowClass);
        return b;
    };
    btn_carihareket = button(QStringLiteral("Bu Carinin Tüm Carı Hareketleri   Ctrl+H"), "btn_carihareket",
                             accounts::LedgerWindowRequest::kWindowClass);
    SpeedButton1 =
        button(QStringLiteral("Cari Hareket"), "SpeedButton1", accounts::AccountSummaryRequest::kWindowClass);
    SpeedButton1->setToolTip(QStringLiteral("Cari Bilgisi"));
    SpeedButton2 =
        button(QStringLiteral("Çıkış Cari Hareket"), "SpeedButton2", accounts::LedgerWindowRequest::kWindowClass);
    btn_cari = button(QStringLiteral("Cari Kartlar"), "btn_cari", accounts::AccountCardsRequest::kWindowClass);
    // Each window has its own of the two.
    SpeedButton2->setVisible(cheque);
    // Both buttons are created for either type and one is merely hidden, so the window can place
    // them without testing for null.
    btn_cari->setVisible(!cheque);
    connect(btn_carihareket, &QPushButton::clicked, this, [this] { ledgerClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { summaryClick(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { exitLedgerClick(); });
    connect(btn_cari, &QPushButton::clicked, this, [this] { cardsClick(); });

    QAction* files = window.Diger1->addAction(QStringLiteral("Dosya Yönetimi"), this, [this] { filesClick(); });
    files->setObjectName(QStringLiteral("DosyaYonetimi1"));
    QAction* reports = window.Diger1->addAction(
        cheque ? QStringLiteral("Çek Raporları") : QStringLiteral("Senet Raporları"), this, [this] { reportsClick(); });
    reports->setObjectName(QStringLiteral("PaperReports1"));
    window.linkWindow(reports, cheque ? QStringLiteral("Tfrm_cekrapor") : QStringLiteral("Tfrm_senetrapor"));
}

// A missing right or an empty list ends the click silently; a blank account code warns and moves
// the focus to its box. The code is trimmed first, so one made of blanks counts as empty and " C01
// " is passed on as "C01".
bool PaperLinks::ledgerClick()
{
    if (!m_window.rights().has(shell::Right::OZELYETKI1) || m_window.dataset().isEmpty()) return false;
    const QString code = m_window.text(field("GIRISCARIKODU")).trimmed();
    if (code.isEmpty()) {
        m_window.messages().warning(kNoAccount);
        m_window.focusBox(m_window.box(field("GIRISCARIKODU")));
        return false;
    }
    accounts::LedgerWindowRequest request;
    request.carikod = code;
    request.cariunvan = m_window.text(field("GIRISCARIUNVAN"));
    return m_window.openWindow(request);
}

// The right is checked before the account, so a user without it never gets the warning about a
// blank code.
bool PaperLinks::summaryClick()
{
    if (!m_window.frame().require(shell::Right::CARIBILGIGOR, QStringLiteral(".(Yetki:CariBilgiGör)"))) return false;
    const QString code = m_window.text(field("GIRISCARIKODU")).trimmed();
    if (code.isEmpty()) {
        m_window.messages().warning(kNoAccount);
        m_window.focusBox(m_window.box(field("GIRISCARIKODU")));
        return false;
    }
    return m_window.openWindow(accounts::AccountSummaryRequest{code});
}

// A paper without an exit account is passed over without a message, unlike a blank entry account
// in `ledgerClick` and `summaryClick`.
bool PaperLinks::exitLedgerClick()
{
    const QString code = m_window.text(field("CIKISCARIKODU")).trimmed();
    if (code.isEmpty()) return false;
    accounts::LedgerWindowRequest request;
    request.carikod = code;
    request.cariunvan = m_window.text(field("CIKISCARIUNVAN"));
    return m_window.openWindow(request);
}

bool PaperLinks::cardsClick()
{
    return m_window.openWindow(accounts::AccountCardsRequest{});
}

// Files are attached to a record key, so a current key of 0 leaves nothing to open.
bool PaperLinks::filesClick()
{
    const qint64 key = m_window.currentKey();
    if (key == 0) return false;
    const bool cheque = m_window.type() == PaperType::Cheque;
    // The cheque window's files need its EKISLEMYAP; the note window's none.
    shell::Rights rights = m_window.rights();
    // Set on a copy, so the window's own rights stay as they are. For a cheque the value of
    // EKISLEMYAP takes the place of EKVERIGIR; for a note "E" is set whatever the user holds.
    rights.set(shell::Right::EKVERIGIR, cheque ? rights.flag(shell::Right::EKISLEMYAP) : QStringLiteral("E"));
    shell::AttachmentTarget target;
    target.evrakkayitno = key;
    // The cheque kind is written "Cek" here but "Çek" in `notesClick`; sharing one constant would
    // change what one of the two windows receives.
    target.evrakturu = cheque ? QStringLiteral("Cek") : QStringLiteral("Senet");
    target.carikod = m_window.text(field("GIRISCARIKODU"));
    target.cariunvan = m_window.text(field("GIRISCARIUNVAN"));
    const QString due = m_window.text(field("TARIHI"));
    // Bank "ABC", number "123" and due date "01.02.2025" give "ABC-123-01.02.2025 Vadeli Çek"; a
    // note has the debtor in place of bank and number.
    target.aciklama =
        cheque ? m_window.text(field("BANKA")) + QLatin1Char('-') + m_window.text(field("CEKNO")) + QLatin1Char('-') +
                     due + QStringLiteral(" Vadeli Çek")
               : m_window.text(field("BORCLUSU")) + QLatin1Char('-') + due + QStringLiteral(" Vade tarihli Senet");
    return shell::Tfrm_dosyayonetimi::openForRecord(m_window.session(), m_window.messages(), rights, target, &m_window,
                                                    m_window.opener());
}

// Works like `filesClick`, except that a cheque keeps the user's own EKVERIGIR instead of having
// it replaced by EKISLEMYAP.
bool PaperLinks::notesClick()
{
    const qint64 key = m_window.currentKey();
    if (key == 0) return false;
    const bool cheque = m_window.type() == PaperType::Cheque;
    // The note window's notes need no right of their own.
    shell::Rights rights = m_window.rights();
    if (!cheque) rights.set(shell::Right::EKVERIGIR, QStringLiteral("E"));
    shell::NotesTarget target;
    target.evrakkayitno = key;
    target.evrakturu = cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    target.carikod = m_window.text(field("GIRISCARIKODU"));
    target.cariunvan = m_window.text(field("GIRISCARIUNVAN"));
    return shell::Tfrm_notlar::openForRecord(m_window.session(), m_window.messages(), rights, target, &m_window,
                                             m_window.opener());
}

// The note side needs both special rights and stops silently without them; the cheque side asks
// for none here. The requests are of different types, hence one call for each.
bool PaperLinks::reportsClick()
{
    const bool cheque = m_window.type() == PaperType::Cheque;
    if (!cheque &&
        !(m_window.rights().has(shell::Right::OZELYETKI1) && m_window.rights().has(shell::Right::OZELYETKI2)))
        return false;
    return cheque ? m_window.openWindow(ChequeReportRequest{}) : m_window.openWindow(PromissoryNoteReportRequest{});
}

}  // namespace nor::portfolio
