/*
 * Keeps instalment sales in the taksitlisatis table, computes what remains to be paid by notes,
 * and writes the promissory notes and the cash down payment made from a sale. Public writes open a
 * UnitOfWork and share store(), which inserts or updates depending on whether KAYITNO is 0.
 * createNotes() and payCash() check their refusals first, store the sale so that its key exists
 * for linking, write the dependent rows, then store the sale again with the link to them. Amounts
 * are split and summed in whole kuruş, so the notes add up exactly to the remaining debt.
 */
#include "instalmentsale.h"

#include "cashboxes.h"
#include "cashposting.h"
#include "paperposting.h"
#include "portfoliowords.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::invoicing {

const QString InstalmentSales::kNoStartDate =
    QStringLiteral("Taksit Başlangıc Tarihini Boş Gecemezsiniz. Tarih Girmelisiniz");
const QString InstalmentSales::kNotesWritten =
    QStringLiteral("Bu Satışın Senetleri Daha Önce Oluşturuldu. Tekrar Oluşturulmadı.");
const QString InstalmentSales::kCashWritten =
    QStringLiteral("Bu Satışın Nakit Ödemesi Daha Önce Kasaya İşlendi. Tekrar İşlenmedi.");
const QString InstalmentSales::kCountBelowOne = QStringLiteral("Taksit Adedi En Az 1 Olmalı");
const QString InstalmentSales::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
const QString InstalmentSales::kNoCash = QStringLiteral("Nakit Tutarı Girilmemiş");
const QString InstalmentSales::kLinkKind = QStringLiteral("TAKSITLISATIS");

namespace {

// The one column list behind the select, insert and update. Its order must match the order in
// which read() takes the values, each name must have an entry in store()'s value map, and the
// separator must stay exactly a comma and one space because store() splits on it.
const QString kColumns = QStringLiteral(
    "kayitno, islemtarihi, sirketkodu, carikod, cariunvan, cariadres, caritelefon, ozelkod, aciklama, taksitadeti, "
    "tasittutari, geneltutar, faturatutari, borcdekonttutari, nakittutari, senettutari, cektutari, haveletutari, "
    "kasakayitno, senetkayitno, faturano, faturatarihi, satici, kefiladi, kefiltel, taksitbaslamatarihi");

// Converts to whole kuruş by rounding rather than truncating, since binary fractions fall short:
// 0.29 * 100 comes out just under 29, which a plain cast would turn into 28.
qint64 kurus(double v)
{
    return std::llround(v * 100.0);
}

// An unset date is passed on as an empty QVariant instead of an invalid QDate.
QVariant day(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

// A blank home currency falls back to TL. The database and transaction are held by reference, so
// both must outlive this object.
InstalmentSales::InstalmentSales(Database& db, Transaction& tr, QString company, QString user, QString homeCurrency,
                                 QDate today)
    : m_db(db),
      m_tr(tr),
      m_company(std::move(company)),
      m_user(std::move(user)),
      m_currency(homeCurrency.trimmed().isEmpty() ? QStringLiteral("TL") : homeCurrency.trimmed()),
      m_today(today)
{}

// Nothing is written here: KAYITNO stays 0, which is what makes the first store() an insert.
InstalmentSaleRow InstalmentSales::fresh() const
{
    InstalmentSaleRow r;
    r.ISLEMTARIHI = m_today;
    r.SIRKETKODU = m_company;
    return r;
}

columns::ListStatement InstalmentSales::list() const
{
    return {QStringLiteral("select * from taksitlisatis where sirketkodu = :s order by kayitno desc"),
            {{QStringLiteral("s"), shell::sqlValue(m_company)}}};
}

// Returns nullopt both for an unknown key and for a key that belongs to another company.
std::optional<InstalmentSaleRow> InstalmentSales::read(qint64 kayitno) const
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select ") + kColumns +
              QStringLiteral(" from taksitlisatis where kayitno = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), kayitno);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.execute();
    if (!q.next()) return std::nullopt;
    // The three lambdas share this index and each call advances it, so the assignments below must
    // run in the order of kColumns. Adding a column in the middle of the list means adding its
    // read at the same place.
    int i = 0;
    const auto text = [&] { return q.value(i++).toString(); };
    const auto number = [&] { return q.value(i++).toDouble(); };
    const auto date = [&] { return q.value(i++).toDate(); };
    InstalmentSaleRow r;
    r.KAYITNO = q.value(i++).toLongLong();
    r.ISLEMTARIHI = date();
    r.SIRKETKODU = text();
    r.CARIKOD = text();
    r.CARIUNVAN = text();
    r.CARIADRES = text();
    r.CARITELEFON = text();
    r.OZELKOD = text();
    r.ACIKLAMA = text();
    // These eleven numeric columns stand together in kColumns, from taksitadeti to senetkayitno,
    // and the pointers follow that same order.
    for (double* v : {&r.TAKSITADETI, &r.TASITTUTARI, &r.GENELTUTAR, &r.FATURATUTARI, &r.BORCDEKONTTUTARI,
                      &r.NAKITTUTARI, &r.SENETTUTARI, &r.CEKTUTARI, &r.HAVELETUTARI, &r.KASAKAYITNO, &r.SENETKAYITNO})
        *v = number();
    r.FATURANO = text();
    r.FATURATARIHI = date();
    r.SATICI = text();
    r.KEFILADI = text();
    r.KEFILTEL = text();
    r.TAKSITBASLAMATARIHI = date();
    return r;
}

// Writes the row inside the caller's unit of work and does not commit. The company and GENELTUTAR
// are overwritten in the caller's row too, so whatever it held there is not kept.
void InstalmentSales::store(InstalmentSaleRow& row)
{
    row.SIRKETKODU = m_company;
    row.GENELTUTAR = row.FATURATUTARI + row.BORCDEKONTTUTARI;
    // Must be read before the key is drawn, because KAYITNO is no longer 0 afterwards and the
    // insert would turn into an update.
    const bool isNew = row.KAYITNO == 0;
    if (isNew)
        row.KAYITNO =
            Query::scalar(m_db, m_tr, QStringLiteral("select gen_id(AUTOINCTAKSITLISATIS, 1) from rdb$database"))
                .toLongLong();
    // Keyed by column name, as the placeholders of both statements are built from the same names.
    // The numbers given to sqlValue are the per-column text limits.
    const QVariantHash values{{QStringLiteral("kayitno"), row.KAYITNO},
                              {QStringLiteral("islemtarihi"), day(row.ISLEMTARIHI)},
                              {QStringLiteral("sirketkodu"), shell::sqlValue(m_company, 10)},
                              {QStringLiteral("carikod"), shell::sqlValue(row.CARIKOD, 10)},
                              {QStringLiteral("cariunvan"), shell::sqlValue(row.CARIUNVAN, 60)},
                              {QStringLiteral("cariadres"), shell::sqlValue(row.CARIADRES, 80)},
                              {QStringLiteral("caritelefon"), shell::sqlValue(row.CARITELEFON, 15)},
                              {QStringLiteral("ozelkod"), shell::sqlValue(row.OZELKOD, 15)},
                              {QStringLiteral("aciklama"), shell::sqlValue(row.ACIKLAMA, 50)},
                              {QStringLiteral("taksitadeti"), row.TAKSITADETI},
                              {QStringLiteral("tasittutari"), row.TASITTUTARI},
                              {QStringLiteral("geneltutar"), row.GENELTUTAR},
                              {QStringLiteral("faturatutari"), row.FATURATUTARI},
                              {QStringLiteral("borcdekonttutari"), row.BORCDEKONTTUTARI},
                              {QStringLiteral("nakittutari"), row.NAKITTUTARI},
                              {QStringLiteral("senettutari"), row.SENETTUTARI},
                              {QStringLiteral("cektutari"), row.CEKTUTARI},
                              {QStringLiteral("haveletutari"), row.HAVELETUTARI},
                              {QStringLiteral("kasakayitno"), row.KASAKAYITNO},
                              {QStringLiteral("senetkayitno"), row.SENETKAYITNO},
                              {QStringLiteral("faturano"), shell::sqlValue(row.FATURANO, 15)},
                              {QStringLiteral("faturatarihi"), day(row.FATURATARIHI)},
                              {QStringLiteral("satici"), shell::sqlValue(row.SATICI, 20)},
                              {QStringLiteral("kefiladi"), shell::sqlValue(row.KEFILADI, 25)},
                              {QStringLiteral("kefiltel"), shell::sqlValue(row.KEFILTEL, 15)},
                              {QStringLiteral("taksitbaslamatarihi"), day(row.TAKSITBASLAMATARIHI)}};
    const QStringList names = kColumns.split(QStringLiteral(", "));
    if (isNew) {
        QStringList params;
        for (const QString& n : names) params << QLatin1Char(':') + n;
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into taksitlisatis (") + kColumns + QStringLiteral(") values (") +
                        params.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    values);
    } else {
        // The key and the company identify the row in the where clause, so they are left out of
        // the set list but still bound from the same map.
        QStringList sets;
        for (const QString& n : names)
            if (n != QLatin1String("kayitno") && n != QLatin1String("sirketkodu"))
                sets << n + QStringLiteral(" = :") + n;
        Query::exec(m_db, m_tr,
                    QStringLiteral("update taksitlisatis set ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" where kayitno = :kayitno and sirketkodu = :sirketkodu"),
                    values);
    }
}

// A new row comes back with its KAYITNO filled in, so saving the same object again updates it.
void InstalmentSales::save(InstalmentSaleRow& row)
{
    UnitOfWork unit(m_tr);
    store(row);
    unit.commit();
}

void InstalmentSales::remove(qint64 kayitno)
{
    UnitOfWork unit(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete from taksitlisatis where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), shell::sqlValue(m_company)}});
    unit.commit();
}

// Each amount is rounded to kuruş before adding, so no binary residue builds up: 1000.00 + 50.00 -
// 200.00 cash gives 105000 - 20000 = 85000, that is 850.00. SENETTUTARI is not subtracted, as the
// notes are what covers this remainder.
double InstalmentSales::remaining(const InstalmentSaleRow& row)
{
    return static_cast<double>(kurus(row.FATURATUTARI) + kurus(row.BORCDEKONTTUTARI) - kurus(row.NAKITTUTARI) -
                               kurus(row.CEKTUTARI) - kurus(row.HAVELETUTARI)) /
           100.0;
}

// TASITTUTARI takes the first instalment; the last one may differ by the kuruş the division
// leaves.
void InstalmentSales::recompute(InstalmentSaleRow& row)
{
    row.GENELTUTAR = row.FATURATUTARI + row.BORCDEKONTTUTARI;
    if (row.TAKSITADETI < 1.0) throw InstalmentSaleRefusal(kCountBelowOne);
    row.TASITTUTARI = instalments(row).value(0);
}

// A fractional count is floored, and a count below 1 gives an empty list. For 100.00 over 3, total
// is 10000 and each is 3333, so the parts are 33.33, 33.33 and 10000 - 6666 = 3334, that is 33.34.
QList<double> InstalmentSales::instalments(const InstalmentSaleRow& row)
{
    const int count = static_cast<int>(std::floor(row.TAKSITADETI));
    QList<double> parts;
    if (count < 1) return parts;
    const qint64 total = kurus(remaining(row));
    const qint64 each = total / count;
    for (int i = 0; i < count; ++i)
        parts << static_cast<double>(i + 1 == count ? total - each * (count - 1) : each) / 100.0;
    return parts;
}

// SENETKAYITNO doubles as the marker that the notes exist, so it must be set only together with
// them. All refusals come before the unit of work opens, which leaves the database untouched when
// one is thrown.
QList<qint64> InstalmentSales::createNotes(InstalmentSaleRow& row, const QString& description)
{
    if (row.SENETKAYITNO != 0.0) throw InstalmentSaleRefusal(kNotesWritten);
    if (!row.TAKSITBASLAMATARIHI.isValid()) throw InstalmentSaleRefusal(kNoStartDate);
    if (row.CARIKOD.trimmed().isEmpty()) throw InstalmentSaleRefusal(kNoAccount);
    if (row.TAKSITADETI < 1.0) throw InstalmentSaleRefusal(kCountBelowOne);
    const QList<double> parts = instalments(row);
    UnitOfWork unit(m_tr);
    // Gives a new sale its key, which every note needs for linkKayitno below.
    store(row);
    portfolio::PaperPosting posting(m_db, m_tr, {m_company, m_user, m_today}, portfolio::PaperType::Note);
    // Shared by all the saves in the loop and handed to refreshBalances() once after the last
    // note.
    portfolio::PendingBalances pending;
    QList<qint64> keys;
    QDate due = row.TAKSITBASLAMATARIHI;
    double total = 0.0;
    for (int i = 1; i <= parts.size(); ++i) {
        // Advanced from the previous due date, not from the start date. addMonths() clamps to the
        // month's length, so a start on 31 January of a common year gives 28 February and then 28
        // March.
        due = due.addMonths(1);
        portfolio::Paper p;
        p.type = portfolio::PaperType::Note;
        p.giriscarikodu = row.CARIKOD;
        p.giriscariunvan = row.CARIUNVAN;
        p.tur = portfolio::words::kMusteri;
        p.borclusu = row.CARIUNVAN;
        p.adres = row.CARIADRES;
        p.tel = row.CARITELEFON;
        p.parabirimi = m_currency;
        p.vadelitutar = parts.at(i - 1);
        p.aciklama = description;
        p.ozelkod1 = row.OZELKOD;
        p.islemtarihi = QDateTime(m_today, QTime(0, 0));
        p.tutar = 0.0;
        p.tarihi = QDateTime(due, QTime(0, 0));
        // With three instalments the notes are numbered 3-1, 3-2 and 3-3.
        p.senetsayisi = QString::number(parts.size()) + QLatin1Char('-') + QString::number(i);
        p.odemedurumu = portfolio::words::kPortfoy;
        p.kefiladi = row.KEFILADI;
        p.linkEvrakturu = kLinkKind;
        p.linkKayitno = static_cast<double>(row.KAYITNO);
        portfolio::PaperSaveOptions options;
        options.series = true;
        options.pending = &pending;
        keys << posting.save(p, options).kayitno;
        total += p.vadelitutar;
    }
    posting.refreshBalances(pending);
    // Rounding through kuruş removes the residue of adding doubles. The second store() then saves
    // this sum and the first note's key in the same unit of work as the notes.
    row.SENETTUTARI = static_cast<double>(kurus(total)) / 100.0;
    row.SENETKAYITNO = static_cast<double>(keys.value(0));
    store(row);
    unit.commit();
    return keys;
}

// Works like createNotes(), with KASAKAYITNO as the marker that the payment was already written.
qint64 InstalmentSales::payCash(InstalmentSaleRow& row)
{
    if (row.KASAKAYITNO != 0.0) throw InstalmentSaleRefusal(kCashWritten);
    if (row.CARIKOD.trimmed().isEmpty()) throw InstalmentSaleRefusal(kNoAccount);
    // Tested in kuruş, so an amount such as 0.004, which rounds to 0, is refused as well.
    if (kurus(row.NAKITTUTARI) <= 0) throw InstalmentSaleRefusal(kNoCash);
    UnitOfWork unit(m_tr);
    // Must precede the link, the box choice and the document number, which all use the sale's key.
    store(row);
    cashbank::CashPosting posting(m_db, m_tr, {m_company, m_user, m_today});
    cashbank::CashRecord cash;
    cash.link = {m_company, QStringLiteral("KASA"), row.KAYITNO};
    cashbank::CashBookRow& c = cash.row;
    // Into a box the company defined: the one the sale's cash went into, else the default box
    // or, for a sale in USD or EURO, a box kept in its currency.
    const cashbank::BoxChoice box =
        cashbank::CashBoxes(m_db, m_tr, m_company).resolve({}, cash.link.kind, row.KAYITNO, m_currency);
    c.kasakodu = box.kasakodu;
    c.kasaadi = box.kasaadi;
    c.parabirimi = m_currency;
    c.evrakno = QStringLiteral("T-") + QString::number(row.KAYITNO);
    c.carikod = row.CARIKOD;
    c.cariunvan = row.CARIUNVAN;
    c.islemcinsi = QStringLiteral("Nakit");
    c.islemtarihi = QDateTime(m_today, QTime(0, 0));
    c.tutar = row.NAKITTUTARI;
    c.islemturu = QStringLiteral("Gelir");
    // The program's own description, fitted to its column: the cash save refuses a longer one.
    c.aciklama = (QStringLiteral("TAKSITLI SATIS - ") + row.CARIUNVAN)
                     .left(cashbank::CashBook::columnWidths().widthOf(QStringLiteral("ACIKLAMA")));
    posting.save(cash);
    // The cash row's key is taken from the record after its save, and the second store() keeps it
    // on the sale before the commit.
    row.KASAKAYITNO = static_cast<double>(cash.kayitno);
    store(row);
    unit.commit();
    return cash.kayitno;
}

}  // namespace nor::invoicing
