#include "paperprints.h"

#include "dataset.h"
#include "paperstore.h"
#include "sqltext.h"

namespace nor::portfolio {
namespace {

QString name(const char* text)
{
    return QString::fromLatin1(text);
}

}  // namespace

const QString PaperPrints::kChequeAdvice = QStringLiteral("cekdekontu1.frf");
const QString PaperPrints::kNote = QStringLiteral("senet2.frf");
const QString PaperPrints::kNoteAdvice = QStringLiteral("senetdekontu1.frf");
const QString PaperPrints::kInstalmentSale = QStringLiteral("taksitlisatis1.frf");

InstalmentSalePrint::~InstalmentSalePrint()
{
    // The report reads these rows too: let go of it before they go.
    report.clearData();
}

PaperPrints::PaperPrints(Database& db, Transaction& tr, shell::LoginContext ctx, PaperType type)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx)), m_type(type)
{}

std::optional<QString> PaperPrints::amountWords(const QVariant& amount, const QString& currency) const
{
    const std::optional<QString> words = cashbank::MoneyPrints::words(amount, currency);
    if (!words || m_type == PaperType::Cheque) return words;
    return QStringLiteral("# ") + *words + QStringLiteral(" #");
}

QString PaperPrints::companyLine() const
{
    return QStringLiteral("Firma Adı :") + m_ctx.sirketunvani + QStringLiteral("  Adres :") + m_ctx.sirketadresi;
}

std::unique_ptr<cashbank::MoneyPrint> PaperPrints::paper(const QString& layout, qint64 kayitno,
                                                         const columns::ListStatement& list)
{
    const bool cheque = m_type == PaperType::Cheque;
    auto print =
        cashbank::MoneyPrints(m_db, m_tr, m_ctx)
            .open(layout, PaperStore::table(m_type), kayitno, list, cheque ? name("qry_cekler") : name("qry_senetler"),
                  cheque ? name("qry_cek") : name("qry_senet"), name("GIRISCARIKODU"));
    const Dataset& row = *print->row;
    const QVariant amount = row.isEmpty() ? QVariant() : row.value(name("VADELITUTAR"));
    // A layout without these objects prints without them.
    const QString currency = row.isEmpty() ? QString() : row.asString(name("PARABIRIMI"));
    print->report.setObjectText(name("Memo24"), amountWords(amount, currency).value_or(QString()));
    if (!cheque) print->report.setObjectText(name("Memo7"), companyLine());
    return print;
}

std::unique_ptr<InstalmentSalePrint> PaperPrints::instalmentSale(qint64 kayitno, const QString& ownUser)
{
    auto print = std::make_unique<InstalmentSalePrint>();
    print->report.load(cashbank::MoneyPrints::layoutPath(m_ctx.programyolu, kInstalmentSale));
    print->report.setTitle(kInstalmentSale);
    const QVariant company = shell::sqlValue(m_ctx.aktifsirketkodu);
    auto open = [&](const QString& sql, const QVariantHash& params) {
        auto ds = std::make_unique<Dataset>(m_db, m_tr);
        ds->setSql(sql);
        ds->setParams(params);
        ds->open();
        return ds;
    };

    print->row = open(QStringLiteral("select * from senetler where kayitno = :kayitno and sirketkodu = :sirketkodu"),
                      {{name("kayitno"), kayitno}, {name("sirketkodu"), company}});
    const QVariant carikod =
        shell::sqlValue(print->row->isEmpty() ? QString() : print->row->asString(name("GIRISCARIKODU")));
    const QVariantHash account{{name("carikod"), carikod}, {name("sirketkodu"), company}};

    // The account's notes only: a contract of one buyer lists no other buyer's notes.
    QVariantHash noteParams = account;
    QString own;
    if (!ownUser.isEmpty()) {
        own = QStringLiteral(" and kullanici = :kullanici");
        noteParams.insert(name("kullanici"), shell::sqlValue(ownUser));
    }
    print->list = open(QStringLiteral("select * from senetler where giriscarikodu = :carikod and sirketkodu = "
                                      ":sirketkodu") +
                           own + QStringLiteral(" order by tarihi, kayitno"),
                       noteParams);

    print->account =
        open(QStringLiteral(
                 "select * from firmalar where carikod = :carikod and sirketkodu = :sirketkodu order by firma_kodu"),
             account);

    // The latest invoice of the account: its number and date pick its lines.
    // Company first: the descending (company, account, date, key) index gives
    // the newest line at once; with the account named first the engine also
    // gathered every line key of the company through the (company, key) index.
    auto latest = open(QStringLiteral("select first 1 faturano, faturatarihi from faturahareketi where sirketkodu = "
                                      ":sirketkodu and carikod = :carikod order by faturatarihi desc, kayitno desc"),
                       account);
    QVariantHash invoice = account;
    invoice.insert(name("faturano"), latest->isEmpty() ? QVariant() : latest->value(name("FATURANO")));
    invoice.insert(name("faturatarihi"), latest->isEmpty() ? QVariant() : latest->value(name("FATURATARIHI")));
    // The key is ordered as an expression: ordered by the (company, key)
    // index, the engine walked every line key of the company to find the
    // invoice's lines; now the account's and the number's indexes find them.
    print->invoiceLines =
        open(QStringLiteral("select * from faturahareketi where sirketkodu = :sirketkodu and carikod = "
                            ":carikod and faturano = :faturano and faturatarihi = :faturatarihi "
                            "order by kayitno + 0"),
             invoice);

    // The company first: so the engine walks the (company, account, date, key) index alone.
    print->accountRows = open(QStringLiteral("select * from cari_hareket where sirketkodu = :sirketkodu and carikod = "
                                             ":carikod and (ozelkod2 = :portfoy or ozelkod2 = :iade) "
                                             "order by islemtarihi, kayitno"),
                              [&] {
                                  QVariantHash p = account;
                                  p.insert(name("portfoy"), QStringLiteral("PORTFÖY"));
                                  p.insert(name("iade"), QStringLiteral("İADE"));
                                  return p;
                              }());

    print->report.setDataset(name("qry_senetler"), *print->list);
    print->report.setDataset(name("qry_senet"), *print->row);
    print->report.setDataset(name("qry_firmalar"), *print->account);
    print->report.setDataset(name("qry_faturahareketi"), *print->invoiceLines);
    print->report.setDataset(name("qry_cari_hareket"), *print->accountRows);
    print->report.setObjectText(name("Memo7"), companyLine());
    if (print->invoiceLines->isEmpty()) {
        // No invoice: the heading of its lines would stand over the notes.
        print->report.setObjectText(name("Mm_fatura_y"), QStringLiteral("Taksitler"));
        for (const char* heading : {"H1", "H2", "H3", "H4", "H5"}) print->report.setObjectText(name(heading), {});
    }
    return print;
}

}  // namespace nor::portfolio
