/*
 * Builds the buttons and menu entries that lead from the row shown in a cash or bank window to its
 * account, its source document and the reports, and wires them to the click methods. A click that
 * depends on the row first checks that one is shown and that the user holds the right, then reads
 * the account code or document keys from the window, packs them into a request and hands it to the
 * window to open. A failed check ends the click with false. Locking is the exception: it writes to
 * the database and then reloads the list.
 */
#include "moneylinks.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "moduleopener.h"
#include "moneywindow.h"
#include "requests/accountrequests.h"
#include "requests/cashbankrequests.h"
#include "requests/shellrequests.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace nor::cashbank {

const QString MoneyLinks::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

namespace {

// Each entry pairs a caption with its text file. The two books name different files even for the
// same caption, so editing the bank's "Özel Kod" list leaves the cash one alone.
QList<EntryAids::PickFile> pickListFiles(MoneyLists::Book book)
{
    if (book == MoneyLists::Book::Cash)
        return {{QStringLiteral("Acıklama"), QStringLiteral("KASA1.txt")},
                {QStringLiteral("Özel Kod"), QStringLiteral("KASA2.txt")},
                {QStringLiteral("Kasa Kodu"), QStringLiteral("KASAKODU.txt")},
                {QStringLiteral("Kasa Adı"), QStringLiteral("KASAADI.txt")}};
    return {{QStringLiteral("Acıklama"), QStringLiteral("BANKA1.txt")},
            {QStringLiteral("Özel Kod"), QStringLiteral("BANKA2.txt")}};
}

QList<EntryAids::PickerBox> pickerBoxes(MoneyLists::Book book)
{
    if (book == MoneyLists::Book::Cash)
        return {{QStringLiteral("ACIKLAMA"), true},
                {QStringLiteral("OZELKOD1"), true},
                {QStringLiteral("SATISTEMSILCISI"), false},
                {QStringLiteral("KASAADI"), false},
                {QStringLiteral("TAHSILATIYAPAN"), false}};
    return {{QStringLiteral("OZELKOD1"), true},
            {QStringLiteral("ACIKLAMA"), true},
            {QStringLiteral("SATISTEMSILCISI"), false}};
}

}  // namespace

// The window is the QObject parent and deletes this object with itself, which is why a plain
// reference to it can be kept in m_window.
MoneyLinks::MoneyLinks(MoneyWindow& window, MoneyLists::Book book) : QObject(&window), m_window(window), m_book(book)
{
    const bool cash = book == MoneyLists::Book::Cash;
    // The buttons are children of the window and not of this object, because a widget's parent
    // must be a widget and MoneyLinks is only a QObject.
    const auto button = [&window](const QString& text, const char* name, const QString& windowClass) {
        auto* b = new QPushButton(text, &window);
        b->setObjectName(QString::fromLatin1(name));
        window.linkWindow(b, windowClass);
        return b;
    };
    btn_caribilgi =
        button(QStringLiteral("Cari Bilgi"), "btn_caribilgi", accounts::AccountSummaryRequest::kWindowClass);
    btn_carihareket = button(QStringLiteral("Bu Carinin Tüm Carı Hareketleri"), "btn_carihareket",
                             accounts::LedgerWindowRequest::kWindowClass);
    btn_carikartlar =
        button(QStringLiteral("Cari Kartlar"), "btn_carikartlar", accounts::AccountCardsRequest::kWindowClass);
    connect(btn_caribilgi, &QPushButton::clicked, this, [this] { summaryClick(); });
    connect(btn_carihareket, &QPushButton::clicked, this, [this] { ledgerClick(); });
    connect(btn_carikartlar, &QPushButton::clicked, this, [this] { cardsClick(); });

    // The cash tools go under Islemler1 with no right named (std::nullopt); the bank tools go
    // under Diger1 and carry EKISLEMYAP.
    aids = new EntryAids(window, cash ? QStringLiteral("kasa") : QStringLiteral("banka"), pickListFiles(book),
                         pickerBoxes(book), cash ? window.Islemler1 : window.Diger1,
                         QStringLiteral("Çoktan Secmeli Düzenle"),
                         cash ? std::nullopt : std::optional<shell::Right>(shell::Right::EKISLEMYAP));
    window.Islemler1
        ->addAction(
            cash ? QStringLiteral("Tüm Kasa Kayıtlarını Kilitle") : QStringLiteral("Tüm Banka Kayıtlarını Kilitle"),
            this, [this] { lockAllClick(); })
        ->setObjectName(QStringLiteral("TumKayitlariKilitle1"));
    QAction* reports = window.Diger1->addAction(
        cash ? QStringLiteral("Kasa Raporları") : QStringLiteral("Banka Raporları"), this, [this] { reportsClick(); });
    reports->setObjectName(QStringLiteral("MoneyReports1"));
    // The buttons take their window class from the request types, but here it is written out as
    // text, so renaming a report window's class means changing this line too.
    window.linkWindow(reports, cash ? QStringLiteral("Tfrm_kasarapor") : QStringLiteral("Tfrm_bankarapor"));

    // Only the cash list gets the double-click; in the bank window nothing here calls
    // sourceClick().
    if (cash) connect(window.grid, &QTableView::doubleClicked, this, [this] { sourceClick(); });
}

bool MoneyLinks::summaryClick()
{
    if (m_window.currentKey() == 0) return false;
    if (!m_window.frame().require(shell::Right::CARIBILGIGOR, QStringLiteral(".(Yetki:CariBilgiGör)"))) return false;
    const QString code = m_window.text(QStringLiteral("CARIKOD")).trimmed();
    // The code was trimmed before this test, so one made of blanks counts as missing. The focus
    // then goes to the box the user has to fill.
    if (code.isEmpty()) {
        m_window.messages().warning(kNoAccount);
        m_window.focusBox(m_window.box(QStringLiteral("CARIKOD")));
        return false;
    }
    return m_window.openWindow(accounts::AccountSummaryRequest{code});
}

bool MoneyLinks::ledgerClick()
{
    // A key of 0 stands for no row shown. has() only answers yes or no, so a user without the
    // right gets no message here, unlike summaryClick(), which passes require() a text naming the
    // right.
    if (m_window.currentKey() == 0 || !m_window.rights().has(shell::Right::OZELYETKI1)) return false;
    const QString code = m_window.text(QStringLiteral("CARIKOD")).trimmed();
    if (code.isEmpty()) {
        m_window.messages().warning(kNoAccount);
        m_window.focusBox(m_window.box(QStringLiteral("CARIKOD")));
        return false;
    }
    accounts::LedgerWindowRequest request;
    request.carikod = code;
    request.cariunvan = m_window.text(QStringLiteral("CARIUNVAN"));
    return m_window.openWindow(request);
}

bool MoneyLinks::cardsClick()
{
    return m_window.openWindow(accounts::AccountCardsRequest{});
}

bool MoneyLinks::sourceClick()
{
    if (m_window.currentKey() == 0) return false;
    if (!m_window.frame().require(shell::Right::EKISLEMYAP, QStringLiteral(".(Yetki:EkİslemYap)"))) return false;
    const Dataset& ds = m_window.dataset();
    // The document type of the row decides which window opens; a type for which sourceWindow()
    // returns an empty name ends the double-click without a message.
    const QString window = MoneyLists::sourceWindow(ds.value(QStringLiteral("EVRAKTURU")).toString());
    if (window.isEmpty()) return false;
    shell::SourceDocumentRequest document;
    document.evrakkayitno = ds.value(QStringLiteral("EVRAKKAYITNO")).toLongLong();
    document.evrakcinsi = ds.value(QStringLiteral("EVRAKTURU")).toString().trimmed();
    document.evrakno = ds.value(QStringLiteral("EVRAKNO")).toString();
    document.islemtarihi = ds.value(QStringLiteral("ISLEMTARIHI")).toDateTime();
    document.carikod = ds.value(QStringLiteral("CARIKOD")).toString();
    // toLongLong() yields 0 for a NULL or non-numeric value, so a row that names a document type
    // but holds no document key stops here instead of opening a window on nothing.
    if (document.evrakkayitno == 0) return false;
    return m_window.openWindow(shell::WindowRequest::to(window, document));
}

bool MoneyLinks::reportsClick()
{
    const bool cash = m_book == MoneyLists::Book::Cash;
    // Cash reports need both rights together: a user with OZELYETKI1 alone is turned away without
    // a message. The bank reports are not checked here.
    if (cash && !(m_window.rights().has(shell::Right::OZELYETKI1) && m_window.rights().has(shell::Right::OZELYETKI2)))
        return false;
    return cash ? m_window.openWindow(CashReportRequest{}) : m_window.openWindow(BankReportRequest{});
}

// Locks by book and company, whatever filter the list on screen has. On a database error the
// message is shown and the list is not reloaded.
bool MoneyLinks::lockAllClick()
{
    Database& db = m_window.session().db;
    try {
        (void)MoneyLists::lockAll(db, db.defaultTransaction(), m_book, m_window.context().company);
    } catch (const DbError& e) {
        m_window.messages().error(e.message());
        return false;
    }
    // The rows on screen were read before the lock, so they are read again; passing the current
    // key lets the reload return to the row the user was on.
    m_window.reloadList(m_window.currentKey());
    m_window.messages().information(QStringLiteral("Tüm Kayıtlar Kilitlendi."));
    return true;
}

}  // namespace nor::cashbank
