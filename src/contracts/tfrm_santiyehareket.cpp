#include "tfrm_santiyehareket.h"

#include "reportmoneyrules.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "formkeys.h"
#include "ledgeradmincode.h"
#include "ledgerrows.h"
#include "ledgerwindowlist.h"
#include "listmoney.h"
#include "messages.h"
#include "reportquery.h"
#include "requests/shellrequests.h"
#include "sitefigures.h"
#include "siteledger.h"
#include "siteledgermail.h"
#include "sqltext.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace nor::contracts {

const QString Tfrm_santiyehareket::kNotFound = QStringLiteral("Aranan Kayıt Bulunamadı");

namespace {

shell::PickerColumn column(const char* field, const char* caption, const char* format = "")
{
    return {QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format)};
}

/// The site ledger's statements: the procedure walks the currency chosen
/// (every currency, each with its own balance, when none is), and its rows
/// of one currency already come in the ledger's order.
class SiteLedgerQuery : public shell::ReportQuery {
public:
    using shell::ReportQuery::ReportQuery;

protected:
    [[nodiscard]] QVariantHash sourceValues(const shell::CriteriaValues& values) const override
    {
        return {{QStringLiteral("ledgercurrency"), currency(values)}};
    }
    [[nodiscard]] bool sourceInOrder(const shell::CriteriaValues& values, const QString& order) const override
    {
        return !currency(values).isNull() && order.compare(QStringLiteral("ISLEMTARIHI"), Qt::CaseInsensitive) == 0;
    }

private:
    // The currency as the criterion compares it; none for an empty box or
    // a text no row can hold (the criterion then lists nothing anyway).
    [[nodiscard]] static QVariant currency(const shell::CriteriaValues& values)
    {
        const QString typed = values.text(QStringLiteral("cmb_parabirimi"));
        if (typed.isEmpty()) return {};
        const QVariant stored = shell::sqlValue(typed);
        if (!shell::searchable(stored.toString()) || stored.toString().size() > kCurrencyWidth) return {};
        return stored;
    }
    static constexpr int kCurrencyWidth = 5;  // `PARABIRIMI`
};

}  // namespace

shell::ReportDefinition siteLedgerDefinition(const shell::LoginContext& ctx, const QString& projectNumber)
{
    using namespace shell::criteria;
    shell::ReportDefinition d;
    d.title = QStringLiteral("Proje-Şantiye Cari Hareketleri");
    d.objectName = QStringLiteral("Tfrm_santiyehareket");
    d.table = QStringLiteral("SANTIYEHAREKET");
    d.keyField = QStringLiteral("KAYITNO");
    // The site's rows with their running balance, one per currency, as the
    // selectable procedure gives them: it walks the site's rows of the
    // currency chosen in the ledger's order through the (company, site,
    // currency, date, key) index and hands each on as it reaches it, so the
    // first screen reads the first screen's rows; the listing's criteria
    // then pick among them, so a row keeps the balance the rows before it
    // made. The balance keeps its sign, debit less credit, with its side
    // word beside it.
    d.source = QStringLiteral(
        "(select * from SANTIYEHAREKET_BAKIYELI(:ledgercompany, :ledgersite, :ledgercurrency)) SANTIYEHAREKET");
    d.sourceParams = {{QStringLiteral("ledgercompany"), ctx.aktifsirketkodu},
                      {QStringLiteral("ledgersite"), projectNumber}};
    // The count and the totals read the rows themselves, by the same index.
    d.sourceAsTable = QStringLiteral(" and PROJENO = :ledgersite");
    d.criteria << dates("edt_tarih1", "edt_tarih2", "İşlem Tarihi", "ISLEMTARIHI", true);
    shell::Criterion currency = of(shell::CriterionKind::Choice, "cmb_parabirimi", "Para Birimi", "PARABIRIMI");
    currency.items = {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
    currency.initial = QStringLiteral("TL");
    d.criteria << currency;
    shell::Criterion category = text("edt_evrakturu", "Evrak Türü", "EVRAKTURU");
    category.distinctColumn = QStringLiteral("EVRAKTURU");
    d.criteria << category;
    d.criteria << flag("chk_vadesi", "Vadesi Gelmemişleri Hesaplama İşlemine Katma", "VADETARIHI <= :ledgertoday",
                       {{QStringLiteral("ledgertoday"), QDateTime(QDate::currentDate(), QTime(0, 0))}});
    // The figures come before the long texts, so the balance shows without scrolling.
    d.columns = {column("ISLEMTARIHI", "Tarih", "dd.MM.yyyy"),
                 column("EVRAKNO", "Evrak No"),
                 column("ISLEMTURU", "İşlem Türü"),
                 column("BORC", "Borç", "#,##0.00"),
                 column("ALACAK", "Alacak", "#,##0.00"),
                 column("YURUYENBAKIYE", "Bakiye", "#,##0.00"),
                 column("BAKIYEDURUMU", "B/A"),
                 column("PARABIRIMI", "Para Birimi"),
                 column("CARIKOD", "Cari Kod"),
                 column("CARIUNVAN", "Cari Ünvan"),
                 column("ACIKLAMA", "Açıklama"),
                 column("EVRAKTURU", "Evrak Türü"),
                 column("VADETARIHI", "Vade Tarihi", "dd.MM.yyyy"),
                 column("EVRAKCINSI", "Evrak Cinsi"),
                 column("KAYITNO", "Kayıt No")};
    d.noSort = QStringLiteral("İndexleme  Seç");
    d.sortColumns = {QStringLiteral("ACIKLAMA"),   QStringLiteral("ALACAK"),      QStringLiteral("BORC"),
                     QStringLiteral("CARIKOD"),    QStringLiteral("CARIUNVAN"),   QStringLiteral("DEGISTIRMETARIHI"),
                     QStringLiteral("EKACIKLAMA"), QStringLiteral("EVRAKCINSI"),  QStringLiteral("EVRAKKAYITNO"),
                     QStringLiteral("EVRAKNO"),    QStringLiteral("EVRAKTURU"),   QStringLiteral("ISLEMTARIHI"),
                     QStringLiteral("ISLEMTURU"),  QStringLiteral("KAYITNO"),     QStringLiteral("KULLANICI"),
                     QStringLiteral("OZELKOD1"),   QStringLiteral("OZELKOD2"),    QStringLiteral("PROJEADI"),
                     QStringLiteral("PROJENO"),    QStringLiteral("SANTIYETURU"), QStringLiteral("VADETARIHI")};
    d.defaultOrder = QStringLiteral("ISLEMTARIHI");
    // The balance runs by date and key: the list shows one day's rows in that order too.
    d.orderTieBreak = QStringLiteral("KAYITNO");
    // The first screen shows as its rows come; the count and totals in one pass beside them.
    d.listOnDemand = true;
    d.groupSums = {QStringLiteral("count(*) ADET"), QStringLiteral("sum(BORC) BORC"),
                   QStringLiteral("sum(ALACAK) ALACAK")};
    d.groupLayout = QStringLiteral("santiyecarihareketgrupraporu1.frf");
    // The rows are of the currency chosen; the totals and the group report name it all the same.
    const MoneyColumns money = shell::tableMoney(d.table);
    d.money = money;
    d.groupCurrency = money.currency;
    d.totals = {{QStringLiteral("edt_tborc"), QStringLiteral("T.Borc"), QStringLiteral("sum(BORC)"), money},
                {QStringLiteral("edt_talacak"), QStringLiteral("T.Alacak"), QStringLiteral("sum(ALACAK)"), money},
                {QStringLiteral("edt_bakiye"), QStringLiteral("Bakiye"),
                 QStringLiteral("sum(coalesce(BORC, 0)) - sum(coalesce(ALACAK, 0))"), money}};
    d.totalsNote = QStringLiteral("Toplamlar seçilen para biriminin hareketlerindendir.");
    d.balanceTotal = QStringLiteral("edt_bakiye");
    d.sideWords = {QStringLiteral("Borc"), QStringLiteral("Alacak"), QStringLiteral("Sıfır")};
    d.layouts = {{QStringLiteral("Rapor (Ekstre)"), QStringLiteral("santiyecarihareket2.frf")},
                 {QStringLiteral("Cari Ekstre"), QStringLiteral("santiyecarihareket1.frf")},
                 {QStringLiteral("Rapor (Ekstre Dar )"), QStringLiteral("santiyecarihareket_dar.frf")}};
    d.layoutFile = QStringLiteral("SANTIYEHTABLOAYAR.ini");
    return d;
}

Tfrm_santiyehareket::Tfrm_santiyehareket(shell::Session& session, Messages& messages, shell::SiteLedgerRequest request,
                                         QWidget* parent)
    : shell::ReportWindow(session, messages,
                          std::make_unique<SiteLedgerQuery>(session.db, session.db.defaultTransaction(), session.ctx,
                                                            siteLedgerDefinition(session.ctx, request.projeno)),
                          parent),
      m_request(std::move(request)),
      m_rights(shell::RightsService(session.db, session.db.defaultTransaction())
                   .load(session.ctx, QStringLiteral("santiye")))
{
    setWindowTitle(QStringLiteral("Şantiye Cari Hareket          N O R E L S A          ŞİRKET : ") +
                   session.ctx.aktifsirketkodu + QStringLiteral("          Carı Ünvan :") + m_request.projeadi);
    setWindowState(windowState() | Qt::WindowMaximized);
    QMenu* islemler = menuBar->addMenu(QStringLiteral("İşlemler"));
    YoneticiKodu1 = addCommand(islemler, QStringLiteral("Yönetici Kodu"), [this] { YoneticiKodu1Click(); });
    HataliHareketSil1 =
        addCommand(islemler, QStringLiteral("Hatalı Cari Hareket Silme"), [this] { HataliHareketSil1Click(); });
    CariHareketBul1 = addCommand(
        islemler, QStringLiteral("Cari Hareket Bul"), [this] { CariHareketBul1Click(); },
        QKeySequence(Qt::CTRL | Qt::Key_F));
    MailGonder1 = addCommand(islemler, QStringLiteral("Mail Gönder"), [this] { MailGonder1Click(); });
    AciklamaNotlar1 = addCommand(
        islemler, QStringLiteral("Acıklama-Notlar"), [this] { AciklamaNotlar1Click(); },
        QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(&grid(), &DataGrid::rowDoubleClicked, this, [this](int row) { openSource(row); });
    // This ledger names its layout command in its own words.
    for (QAction* a : mnu_rapor->actions())
        if (a->text() == QStringLiteral("Tablo Ayarlarını Kaydet")) a->setText(QStringLiteral("Tablo Ayarları Kaydet"));
    buildEntryPanel();
    // The window says whose ledger it is above its rows too, not only in a
    // title bar a maximised window may not show.
    auto* heading = new QLabel(QStringLiteral("Proje-Şantiye Cari Hareketleri : ") + m_request.projeno +
                                   QStringLiteral(" - ") + m_request.projeadi,
                               this);
    heading->setObjectName(QStringLiteral("lbl_baslik"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    body()->insertWidget(0, heading);
    // Enter moves to the next control; the focused one shows aqua.
    FormKeys::install(this);
}

void Tfrm_santiyehareket::afterListing()
{
    if (isLocked()) showCurrentRow();
    // Told once: the totals of one currency say nothing of the others.
    if (m_warned) return;
    m_warned = true;
    if (SiteFigures(session().db, session().ctx).manyCurrencies(m_request.projeno))
        messages().warning(SiteFigures::kManyCurrencies);
}

bool Tfrm_santiyehareket::openSource(int row)
{
    Dataset& rows = listDataset();
    if (!rows.isOpen() || row < 0 || row >= rows.rowCount() || !openWindow) return false;
    const QString kind = rows.value(row, rows.fieldIndex(QStringLiteral("EVRAKCINSI"))).toString().trimmed();
    const QString window = accounts::LedgerList::sourceWindow(kind);
    if (window.isEmpty()) return false;
    shell::SourceDocumentRequest document;
    document.evrakkayitno = rows.value(row, rows.fieldIndex(QStringLiteral("EVRAKKAYITNO"))).toLongLong();
    document.evrakcinsi = kind;
    document.evrakno = rows.value(row, rows.fieldIndex(QStringLiteral("EVRAKNO"))).toString();
    document.islemtarihi = rows.value(row, rows.fieldIndex(QStringLiteral("ISLEMTARIHI"))).toDateTime();
    document.carikod = rows.value(row, rows.fieldIndex(QStringLiteral("CARIKOD"))).toString();
    if (document.evrakkayitno <= 0) return false;
    return openWindow(shell::WindowRequest::to(window, document));
}

bool Tfrm_santiyehareket::CariHareketBul1Click()
{
    Dataset& rows = listDataset();
    if (!rows.isOpen() || rows.isEmpty()) return false;
    std::optional<QString> typed;
    if (askSearchText) {
        typed = askSearchText();
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Cari Hareket Bul"),
                                                   QStringLiteral("Aranacak Kelime"), QLineEdit::Normal, {}, &ok);
        if (ok) typed = text;
    }
    if (!typed || typed->trimmed().isEmpty()) return false;
    const QString text = typed->trimmed();
    if (!guarded([&] { rows.fetchAll(); })) return false;
    // Only the rows listed: the site's own, of the company, as the criteria chose them.
    const int n = rows.rowCount();
    for (int step = 1; step <= n; ++step) {
        const int row = (std::max(rows.currentRow(), 0) + step) % n;
        for (const char* field : {"EVRAKNO", "CARIUNVAN", "CARIKOD", "ACIKLAMA", "EVRAKTURU"}) {
            const int column = rows.fieldIndex(QString::fromLatin1(field));
            if (column >= 0 && rows.value(row, column).toString().contains(text, Qt::CaseInsensitive)) {
                rows.setCurrentRow(row);
                return true;
            }
        }
    }
    messages().information(kNotFound);
    return false;
}

bool Tfrm_santiyehareket::AciklamaNotlar1Click()
{
    Dataset& rows = listDataset();
    if (!rows.isOpen() || rows.isEmpty() || rows.currentRow() < 0 || !openWindow) return false;
    const qint64 key = rows.value(QStringLiteral("KAYITNO")).toLongLong();
    if (key <= 0) return false;
    return openWindow(
        shell::WindowRequest::to(shell::NotesWindowRequest::kWindowClass,
                                 shell::NotesWindowRequest{shell::NotesTarget{key, QStringLiteral("SC.Hareket"),
                                                                              m_request.projeno, m_request.projeadi}}));
}

bool Tfrm_santiyehareket::MailGonder1Click()
{
    if (shownList().sql.isEmpty() && !listele()) return false;
    QString outcome;
    if (!guarded([&] {
            Database& db = session().db;
            const accounts::StatementMailSettings settings =
                accounts::StatementMail(db, db.defaultTransaction(), session().ctx).settings();
            outcome = SiteLedgerMail(db, db.defaultTransaction(), session().ctx)
                          .send(settings, m_request.projeno, shownList(), sendMail);
        }))
        return false;
    if (outcome != accounts::StatementMail::kSent) {
        messages().warning(outcome);
        return false;
    }
    messages().information(outcome);
    return true;
}

std::optional<QString> Tfrm_santiyehareket::askText(const QString& caption, const QString& prompt,
                                                    const QString& preset)
{
    if (inputText) return inputText(caption, prompt, preset);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, preset, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

void Tfrm_santiyehareket::YoneticiKodu1Click()
{
    m_adminUnlocked = false;
    const auto ask = [this](const QString& caption, const QString& prompt, const QString& preset) {
        return askText(caption, prompt, preset);
    };
    using accounts::LedgerAdminCode;
    const LedgerAdminCode::Door door = LedgerAdminCode(session().ctx.programyolu).unlock(m_rights, ask);
    if (door == LedgerAdminCode::Door::WrongCode) messages().warning(LedgerAdminCode::kWrongCode);
    if (door != LedgerAdminCode::Door::Open) return;
    m_adminUnlocked = true;
    HataliHareketSil1Click();
}

bool Tfrm_santiyehareket::HataliHareketSil1Click()
{
    const bool door = m_adminUnlocked || accounts::LedgerAdminCode::opensWithoutCode(m_rights);
    if (!m_rights.has(shell::Right::SILME) || !m_rights.has(shell::Right::OZELYETKI2) || !door) {
        messages().warning(SiteLedger::kNotAllowed);
        return false;
    }
    Dataset& rows = listDataset();
    if (!rows.isOpen() || rows.isEmpty() || rows.currentRow() < 0) return false;
    const QString key = rows.value(QStringLiteral("KAYITNO")).toString();
    const std::optional<QString> typed =
        askText(accounts::LedgerRows::kKeyQuestion, kInputLabel, accounts::LedgerAdminCode::kInputPreset);
    if (!typed) return false;
    if (typed->trimmed() != key) {
        messages().warning(accounts::LedgerRows::kWrongKey);
        return false;
    }
    SiteLedger ledger(session().db, session().ctx, m_rights);
    shell::RecordOutcome outcome;
    if (!guarded([&] { outcome = ledger.removeFaulty(key.toLongLong()); })) return false;
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    listele();
    messages().information(outcome.message);
    return true;
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_santiyehareket", [] { return siteLedgerDefinition({}, {}); }};
}  // namespace

}  // namespace nor::contracts
