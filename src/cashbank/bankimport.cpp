/*
 * Turns the rows of a sheet into bank book rows and posts them one by one. The cells from readFile
 * and the mapping, which guessMapping can propose from a header, go into convert, and its result
 * goes into write. An ImportRow carries either a finished row or a problem text, and write relies
 * on that split. The table in fields() drives both guessing and conversion, so its column names
 * must match the ones tested in setText and convert. The object keeps references to the database
 * and transaction, which must outlive it.
 */
#include "bankimport.h"

#include "bankbook.h"
#include "bankposting.h"
#include "cashbankwords.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "moneyrows.h"
#include "sheetimport.h"
#include "sheetreader.h"

#include <QFile>

#include <cmath>

namespace nor::cashbank {
namespace {

using Type = ImportField::Type;

QString cellText(const QVariant& cell)
{
    return SheetImport::cellText(cell);
}

// Finds the row's member through a table of member pointers keyed by column name. An unknown
// column yields a null pointer and the value is dropped silently, so a new Text or YesNo entry in
// fields() also needs an entry here.
void setText(BankBookRow& r, const QString& column, const QString& v)
{
    static const QHash<QString, QString BankBookRow::*> members{
        {QStringLiteral("BANKAKODU"), &BankBookRow::bankakodu},
        {QStringLiteral("BANKAADI"), &BankBookRow::bankaadi},
        {QStringLiteral("EVRAKNO"), &BankBookRow::evrakno},
        {QStringLiteral("ISLEMTURU"), &BankBookRow::islemturu},
        {QStringLiteral("ISLEMCINSI"), &BankBookRow::islemcinsi},
        {QStringLiteral("ACIKLAMA"), &BankBookRow::aciklama},
        {QStringLiteral("CARIKOD"), &BankBookRow::carikod},
        {QStringLiteral("CARIUNVAN"), &BankBookRow::cariunvan},
        {QStringLiteral("PARABIRIMI"), &BankBookRow::parabirimi},
        {QStringLiteral("PARABIRIMI2"), &BankBookRow::parabirimi2},
        {QStringLiteral("OZELKOD1"), &BankBookRow::ozelkod1},
        {QStringLiteral("MUHASEBEKODU"), &BankBookRow::muhasebekodu},
        {QStringLiteral("SATISTEMSILCISI"), &BankBookRow::satistemsilcisi},
        {QStringLiteral("KILIT"), &BankBookRow::kilit},
        {QStringLiteral("KARSIHESAP"), &BankBookRow::karsihesap},
    };
    if (const auto m = members.value(column)) r.*m = v;
}

}  // namespace

BankImport::BankImport(Database& db, Transaction& tr, MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

const QList<ImportField>& BankImport::fields()
{
    static const QList<ImportField> f{
        {QStringLiteral("BANKAKODU"), QStringLiteral("Banka Kodu"), Type::Text},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), Type::Text},
        {QStringLiteral("CARIKOD"), QStringLiteral("Banka / Cari Kod"), Type::Text},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Banka / Carı Ünvan"), Type::Text},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü"), Type::Text},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), Type::Text},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("İslem Cinsi"), Type::Text},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), Type::Date},
        {QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), Type::Date},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), Type::Number},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi"), Type::Text},
        {QStringLiteral("DOVIZKURU"), QStringLiteral("Doviz Kuru"), Type::Number},
        {QStringLiteral("DOVIZTUTARI"), QStringLiteral("2.Tutar"), Type::Number},
        {QStringLiteral("PARABIRIMI2"), QStringLiteral("Cevrilecek Para Birimi"), Type::Text},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama"), Type::Text},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod"), Type::Text},
        {QStringLiteral("KARSIHESAP"), QStringLiteral("Karşı Hesaba İşle"), Type::YesNo},
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu"), Type::Text},
        {QStringLiteral("KILIT"), QStringLiteral("Kayıt Kilidi"), Type::YesNo},
        {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("Satış Temsilcisi"), Type::Text},
        {QStringLiteral("USDKURU"), QStringLiteral("$"), Type::Number},
        {QStringLiteral("EUROKURU"), QStringLiteral("€"), Type::Number},
    };
    return f;
}

QList<QVariantList> BankImport::readFile(const QString& path)
{
    return SheetReader::readFile(path, 100000, 60);
}

ImportMapping BankImport::guessMapping(const QVariantList& header)
{
    ImportMapping m;
    for (qsizetype i = 0; i < header.size(); ++i) {
        const QString cell = header.at(i).toString().trimmed();
        if (cell.isEmpty()) continue;
        for (const ImportField& f : fields()) {
            // The first matching header cell keeps the field. If "Tutar" heads columns 2 and 5,
            // TUTAR stays with 2 and the later one is ignored.
            if (m.sources.contains(f.column)) continue;
            if (cell.compare(f.column, Qt::CaseInsensitive) == 0 || cell.compare(f.caption, Qt::CaseInsensitive) == 0)
                m.sources.insert(f.column, static_cast<int>(i));
        }
    }
    return m;
}

BankBookRow BankImport::newRow(const MoneyContext& context, double usdRate, double euroRate)
{
    BankBookRow r;
    r.islemcinsi = words::kNakit;
    r.islemtarihi = rows::dayOf(context.today);
    // The due date is copied once, here. When a file maps only ISLEMTARIHI, convert changes that
    // date alone and the due date remains today's.
    r.vadetarihi = r.islemtarihi;
    r.tutar = 0.0;
    r.doviztutari = 0.0;
    r.dovizkuru = 0.0;
    r.islemturu = words::kGiris;
    r.evrakturu = words::kBankKind;
    r.parabirimi = QStringLiteral("TL");
    r.kilit = words::kNo;
    r.kullanici = context.user;
    r.degistirmetarihi = rows::dayOf(context.today);
    r.usdkuru = usdRate;
    r.eurokuru = euroRate;
    return r;
}

QList<ImportRow> BankImport::convert(const QList<QVariantList>& cells, const ImportMapping& mapping, double usdRate,
                                     double euroRate) const
{
    QList<ImportRow> out;
    for (qsizetype i = mapping.firstRowIsHeader ? 1 : 0; i < cells.size(); ++i) {
        const QVariantList& source = cells.at(i);
        // A row counts as blank when every cell reads as empty text, including cells that no field
        // is mapped to. It is skipped without a result, so it never shows up among the failures.
        bool blank = true;
        for (const QVariant& c : source) blank = blank && cellText(c).isEmpty();
        if (blank) continue;
        ImportRow result;
        result.line = static_cast<int>(i) + 1;
        BankBookRow r = newRow(m_context, usdRate, euroRate);
        QStringList problems;
        for (const ImportField& f : fields()) {
            const int at = mapping.sources.value(f.column, -1);
            // A field without a source column keeps the default that newRow gave it.
            if (at < 0) continue;
            // A row may be shorter than the mapped column. QList::value then returns an invalid
            // QVariant, where at() would read out of range.
            const QVariant cell = source.value(at);
            const QString text = cellText(cell);
            switch (f.type) {
                case Type::Text:
                    // An empty cell in a mapped column still overwrites the default: an empty
                    // PARABIRIMI cell replaces "TL" with an empty text.
                    setText(r, f.column, text);
                    break;
                case Type::YesNo:
                    // Only "True" and "False" are translated. Other text passes through unchanged,
                    // so a cell that already holds the stored letter keeps it.
                    setText(r, f.column,
                            text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0    ? words::kYes
                            : text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ? words::kNo
                                                                                             : text);
                    break;
                case Type::Number: {
                    bool ok = true;
                    // An empty cell counts as 0 and, when mapped, replaces even the day's rates
                    // from newRow. A cell that already holds a double is used directly, which
                    // avoids a detour through formatted text. Only other cells are parsed and can
                    // clear `ok`.
                    const double v = text.isEmpty()                       ? 0.0
                                     : cell.typeId() == QMetaType::Double ? cell.toDouble()
                                                                          : displayformat::parseNumber(text, &ok);
                    if (!ok || !std::isfinite(v)) {
                        problems << f.caption + QStringLiteral(" Sayı Değil: ") + text;
                        // This leaves the switch, not the field loop, so the remaining fields are
                        // still checked and one row can report several problems.
                        break;
                    }
                    // A Number field added to fields() needs its own line here, or its value is
                    // parsed and then lost.
                    if (f.column == QLatin1String("TUTAR")) r.tutar = v;
                    if (f.column == QLatin1String("DOVIZKURU")) r.dovizkuru = v;
                    if (f.column == QLatin1String("DOVIZTUTARI")) r.doviztutari = v;
                    if (f.column == QLatin1String("USDKURU")) r.usdkuru = v;
                    if (f.column == QLatin1String("EUROKURU")) r.eurokuru = v;
                    break;
                }
                case Type::Date: {
                    QDate d;
                    // The cast drops the fraction, which is the time of day: 5.75 gives the day
                    // five days after kDayZero.
                    if (cell.typeId() == QMetaType::Double)  // a workbook's day number
                        d = displayformat::kDayZero.addDays(static_cast<qint64>(cell.toDouble()));
                    else if (cell.typeId() == QMetaType::QDateTime || cell.typeId() == QMetaType::QDate)
                        d = cell.toDate();
                    else if (!text.isEmpty()) {
                        const shell::DateInput in = shell::DateInput::parse(text, m_context.today);
                        if (in.kind == shell::DateInput::Kind::Date)
                            d = in.date;
                        else
                            problems << f.caption + QStringLiteral(" Tarih Değil: ") + text;
                    }
                    // The date is invalid both for an empty cell and for text just reported as a
                    // problem. Either way the default date stays in place.
                    if (!d.isValid()) break;
                    if (f.column == QLatin1String("ISLEMTARIHI")) r.islemtarihi = rows::dayOf(d);
                    if (f.column == QLatin1String("VADETARIHI")) r.vadetarihi = rows::dayOf(d);
                    break;
                }
            }
        }
        // The row is set only when no field failed. One bad cell therefore holds back the whole
        // row, and write recognises it by the missing `row`.
        if (problems.isEmpty())
            result.row = r;
        else
            result.problem = problems.join(QStringLiteral("; "));
        out << result;
    }
    return out;
}

// Tries each convertible row separately and gathers a failure line for each of the others. It does
// not commit or roll back itself, so the caller decides what becomes of the transaction.
ImportOutcome BankImport::write(const QList<ImportRow>& rows, const QString& errorLog)
{
    ImportOutcome outcome;
    BankBook book(m_db, m_tr);
    for (const ImportRow& r : rows) {
        QString problem = r.problem;
        if (r.row) {
            BookRecord<BankBookRow> record{0, {m_context.company, words::kBankKind, std::nullopt}, *r.row};
            BankPosting::complete(record.row, m_context.user, m_context.today);
            // A posting or database error becomes this row's problem and the loop goes on to the
            // next row. The count rises only after writeRecord has returned, and `continue` then
            // skips the failure line below. Exceptions of other types end the import.
            try {
                book.writeRecord(record);
                ++outcome.written;
                continue;
            } catch (const BookPostingError& e) {
                problem = e.message();
            } catch (const DbError& e) {
                problem = e.message();
            }
        }
        outcome.failures << QStringLiteral("Satır %1: %2")
                                .arg(r.line)
                                .arg(QString(problem).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    if (!outcome.failures.isEmpty() && !errorLog.isEmpty()) {
        QFile log(errorLog);
        // Appending keeps the entries of earlier imports. If the log cannot be opened, the import
        // still succeeds and the failures reach the caller through the outcome.
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write((outcome.failures.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    return outcome;
}

}  // namespace nor::cashbank
