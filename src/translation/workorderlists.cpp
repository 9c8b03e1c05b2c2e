/*
 * Builds the SELECT statements behind the work-order lists as SQL text plus a map of bound values;
 * running them is left to the caller. `filtered()` walks the fixed table from `filterBoxes()`,
 * while `stateList()` starts from the conditions of one tab and adds six of the same boxes. Both
 * take typed text through `typedText()` and append through `addCondition()`, so typed text ends up
 * in the parameters and the SQL itself is made of names fixed in the code. Each statement starts
 * with the company condition, to which the others are joined.
 */
#include "workorderlists.h"

#include "displayformat.h"
#include "typeddate.h"
#include "workorders.h"

#include <QDateTime>

#include <stdexcept>

namespace nor::translation {

namespace {

using Box = WorkOrderFilterBox;
using Kind = WorkOrderFilterBox::Kind;

const QStringList kResults{QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLIYOR"), QStringLiteral("ERTELENDI"),
                           QStringLiteral("İPTAL")};
const QStringList kPayments{QStringLiteral("NAKIT"),     QStringLiteral("ÇEK"),    QStringLiteral("SENET"),
                            QStringLiteral("ÇEK SENET"), QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"),
                            QStringLiteral("ACIK")};
// The leading empty entry lets the user leave the box open, since an empty text adds no condition.
const QStringList kYesNo{QString(), QStringLiteral("E"), QStringLiteral("H")};

/// A box's text as typed: an untouched date mask counts as empty.
QString typedText(const WorkOrderLists::Typed& typed, const QString& name)
{
    QString text = typed.value(name).trimmed();
    // The dots are removed from a copy, for the test only: "  .  .    " counts as empty, while
    // "01.02.2024" is returned with its dots. A text of nothing but dots counts as empty in the
    // other boxes too.
    if (QString(text).remove(QLatin1Char('.')).trimmed().isEmpty()) return {};
    return text;
}

// Expects a text that is not empty, as empty ones are skipped by the caller; an empty date or
// number would otherwise have to be parsed. The thrown message quotes the input, so it can be
// shown to the user as it is.
QVariant boxValue(const Box& box, const QString& text)
{
    switch (box.kind) {
        case Kind::Date: {
            const QDate day = displayformat::parseDate(text);
            if (!day.isValid()) throw std::invalid_argument(("Geçersiz Tarih : " + text).toStdString());
            // A date is bound as midnight at the start of the typed day, for lower and upper
            // limits alike.
            return QDateTime(day, QTime(0, 0));
        }
        case Kind::Number: {
            bool ok = false;
            // The flag is needed because 0 is a valid entry and the returned number alone could
            // not tell it from unreadable text.
            const double n = displayformat::parseNumber(text, &ok);
            if (!ok) throw std::invalid_argument(("Sayı Değil : " + text).toStdString());
            return n;
        }
        case Kind::Text:
            break;
    }
    // Stored texts carry back-quotes where apostrophes were typed.
    return QString(text).replace(QLatin1Char('\''), QLatin1Char('`'));
}

// Appends one condition and binds its value under a name taken from the size of the map. With only
// the company bound, the first call adds " and SONUC = :p1" and the next uses :p2. Names stay
// unique because each call adds one entry and none is removed. The SQL must already hold a WHERE
// clause, and `column` and `op` are inserted as text, so they must never come from user input.
void addCondition(columns::ListStatement& s, const QString& column, const QString& op, const QVariant& value)
{
    const QString param = QStringLiteral("p%1").arg(s.params.size());
    s.sql += QStringLiteral(" and ") + column + QLatin1Char(' ') + op + QStringLiteral(" :") + param;
    s.params.insert(param, value);
}

}  // namespace

WorkOrderLists::WorkOrderLists(QString company) : m_company(std::move(company)) {}

// The table that drives `filtered()`: a box's name is the key looked up in the typed texts, and
// conditions are added in this order. A further filter needs only another entry here, provided its
// column exists in ISPROGRAMI.
const QList<WorkOrderFilterBox>& WorkOrderLists::filterBoxes()
{
    // Makes the two ends of a range: "kayitno" becomes "kayitno1" with >= and "kayitno2" with <=.
    // Both ends are inclusive, and either may be filled without the other.
    const auto range = [](const char* name, const char* label, const char* column, Kind kind) {
        const QString n = QString::fromLatin1(name);
        return QList<Box>{{n + QLatin1Char('1'),
                           QString::fromUtf8(label),
                           QString::fromLatin1(column),
                           QStringLiteral(">="),
                           kind,
                           {}},
                          {n + QLatin1Char('2'), {}, QString::fromLatin1(column), QStringLiteral("<="), kind, {}}};
    };
    // The name stays without a digit and the comparison is exact, so part of a name finds nothing.
    // Labels are read as UTF-8 for their Turkish letters; names and columns are plain ASCII.
    const auto equal = [](const char* name, const char* label, const char* column, QStringList choices = {}) {
        return QList<Box>{{QString::fromLatin1(name), QString::fromUtf8(label), QString::fromLatin1(column),
                           QStringLiteral("="), Kind::Text, std::move(choices)}};
    };
    // Built once on first use and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<Box> boxes = [&] {
        QList<Box> b;
        // The kind decides how a limit is bound. KAYITNO, HAKEDIS and TOPLAMTUTAR are parsed as
        // numbers and refuse anything else, whereas the limits for FATURANO, CARIKOD and URUNKODU
        // are bound as text. The result and payment choices get their empty entry added here,
        // because their lists lack one.
        b << range("islemtarihi", "Kayıt Tarihi", "ISLEMTARIHI", Kind::Date)
          << range("baslamatarihi", "Baş.Tarihi", "BASLAMATARIHI", Kind::Date)
          << range("bitistarihi", "Bit.Tarihi", "BITISTARIHI", Kind::Date)
          << equal("personeltanimi", "Personel Tanımı", "PERSONELTANIMI") << equal("isturu", "İş Tanımı", "ISTURU")
          << equal("evrakkayitturu", "Ref.Türü", "EVRAKKAYITTURU")
          << equal("sonuc", "Sonuc", "SONUC", QStringList{QString()} + kResults)
          << equal("personeladi", "Personel Adı", "PERSONELADI") << equal("cariunvan", "Müşteri Adı", "CARIUNVAN")
          << range("kayitno", "İş Emri No", "KAYITNO", Kind::Number)
          << range("faturatarihi", "Fatura Tarihi", "FATURATARIHI", Kind::Date)
          << range("faturano", "Fatura No", "FATURANO", Kind::Text)
          << range("carikod", "Carı Kod", "CARIKOD", Kind::Text) << equal("durumu", "Durumu", "DURUMU")
          << equal("plakasi", "Plakası", "PLAKASI")
          << equal("odemesekli", "Ödeme Şekli", "ODEMESEKLI", QStringList{QString()} + kPayments)
          << range("montajtarihi", "Montaj Tarihi", "MONTAJTARIHI", Kind::Date)
          << range("garantibitistarihi", "Gar.Bit.Tar.", "GARANTIBITISTARIHI", Kind::Date)
          << equal("servissekli", "Servis Şekli", "SERVISSEKLI")
          << equal("garantidurumu", "Garantili mi ?", "GARANTIDURUMU", kYesNo)
          << equal("sigortadurumu", "Sigortalı mi ?", "SIGORTADURUMU", kYesNo) << equal("sikayet", "Sorun", "SIKAYET")
          << equal("teslimedenadi", "Teslim Eden", "TESLIMEDENADI")
          << equal("kaydialanadi", "Kaydı Alan", "KAYDIALANADI") << range("hakedis", "İşçilik", "HAKEDIS", Kind::Number)
          << range("teslimtarihi", "Teslim Tarihi", "TESLIMTARIHI", Kind::Date)
          << range("gelecekservistarihi", "Sonraki S.Tarihi", "GELECEKSERVISTARIHI", Kind::Date)
          << equal("model", "Model", "MODEL") << equal("marka", "Marka", "MARKA")
          << range("urunkodu", "Ürün Kodu", "URUNKODU", Kind::Text) << equal("urunadi", "Ürün Adı", "URUNADI")
          << equal("gorevverenadi", "Görevi Veren", "GOREVVERENADI")
          << range("toplamtutar", "Genel Toplam", "TOPLAMTUTAR", Kind::Number)
          << equal("faturakesildimi", "Fatura Kesildi mi?", "FATURAKESILDIMI", kYesNo)
          << equal("musteriodemeyapti", "Müşteri Ödeme Yaptı mı?", "MUSTERIODEMEYAPTI", kYesNo)
          << equal("zamanindayapildi", "Zamanında İşi Teslim Etti mi?", "ZAMANINDAYAPILDI", kYesNo)
          << equal("musterimemnun", "Müşteri Memnun mu?", "MUSTERIMEMNUN", kYesNo)
          << equal("musbilgiverildi", "Müşteriye Haber Verildi mi?", "MUSBILGIVERILDI", kYesNo);
        return b;
    }();
    return boxes;
}

// Follows the order of the enum. A new state has to be added here as well as in `stateCaption()`
// and in the switch of `stateList()`.
QList<WorkOrderState> WorkOrderLists::states()
{
    return {WorkOrderState::AllWaiting, WorkOrderState::WeekWaiting, WorkOrderState::MonthWaiting,
            WorkOrderState::DayWaiting, WorkOrderState::Done,        WorkOrderState::Cancelled,
            WorkOrderState::Postponed,  WorkOrderState::Overdue,     WorkOrderState::NextService};
}

// `stateList()` selects these fields in this order but puts KAYITNO first, so positions differ by
// one: PERSONELKODU is entry 0 here and column 1 of the result.
const QList<std::pair<QString, QString>>& WorkOrderLists::stateColumns()
{
    static const QList<std::pair<QString, QString>> columns = [] {
        QList<std::pair<QString, QString>> c;
        for (const auto& [field, caption] :
             std::initializer_list<std::pair<const char*, const char*>>{{"PERSONELKODU", "Per.Kodu"},
                                                                        {"PERSONELADI", "Personel Adı"},
                                                                        {"CARIKOD", "M.Kodu"},
                                                                        {"CARIUNVAN", "Müşteri Adı"},
                                                                        {"PERSONELTANIMI", "Per.Tanımı"},
                                                                        {"ISTURU", "İş Tanımı"},
                                                                        {"HAKEDIS", "Hakedişi"},
                                                                        {"BASLAMATARIHI", "Baş.Tarihi"},
                                                                        {"BASLAMASAATI", "Baş.Saatı"},
                                                                        {"BITISTARIHI", "Bit.Tarihi"},
                                                                        {"BITISSAATI", "Bit.Saatı"},
                                                                        {"GUNSAYISI", "Gün S."},
                                                                        {"HAKEDISCHATSINMI", "C.H?"},
                                                                        {"SONUC", "Sonuc"},
                                                                        {"ISLEMTARIHI", "Kayıt Tarihi"},
                                                                        {"ADRES", "Adres"},
                                                                        {"TEL1", "Telefon"},
                                                                        {"CEPTEL", "Cep Tel"},
                                                                        {"FISNO", "Fiş No"},
                                                                        {"EVRAKNO", "Ref No"},
                                                                        {"EVRAKTARIHI", "Ref.Tarihi"},
                                                                        {"ACIKLAMA", "Acıklama"},
                                                                        {"EVRAKKAYITTURU", "Ref Türü"}})
            c.append({QString::fromLatin1(field), QString::fromUtf8(caption)});
        return c;
    }();
    return columns;
}

QString WorkOrderLists::stateCaption(WorkOrderState state)
{
    // There is no default branch, which lets a compiler warn when a new state has no caption. The
    // empty text after the switch serves only values outside the enum.
    switch (state) {
        case WorkOrderState::AllWaiting:
            return QStringLiteral("Tüm Bekleyen");
        case WorkOrderState::WeekWaiting:
            return QStringLiteral("Haftalık Bekleyen");
        case WorkOrderState::MonthWaiting:
            return QStringLiteral("Aylık Bekleyen");
        case WorkOrderState::DayWaiting:
            return QStringLiteral("Günlük Bekleyen");
        case WorkOrderState::Done:
            return QStringLiteral("Bitenler");
        case WorkOrderState::Cancelled:
            return QStringLiteral("İptal Edilen");
        case WorkOrderState::Postponed:
            return QStringLiteral("Ertelenen");
        case WorkOrderState::Overdue:
            return QStringLiteral("Günü Geçen");
        case WorkOrderState::NextService:
            return QStringLiteral("Sonraki Servisler");
    }
    return {};
}

// Joins the tab's fixed conditions and the filled boxes with "and", so a box can narrow a tab but
// never widen it. All boxes read here are plain text, so unlike `filtered()` there is no date or
// number to refuse.
columns::ListStatement WorkOrderLists::stateList(WorkOrderState state, const Typed& typed, const QDate& today) const
{
    columns::ListStatement s;
    // The key has no heading in `stateColumns()`; it is selected so that a row can be traced back
    // to its work order.
    QStringList fields{QStringLiteral("KAYITNO")};
    for (const auto& column : stateColumns()) fields << column.first;
    s.sql = QStringLiteral("select ") + fields.join(QStringLiteral(", ")) +
            QStringLiteral(" from isprogrami where sirketkodu = :company");
    s.params.insert(QStringLiteral("company"), m_company);
    const QDateTime day(today, QTime(0, 0));
    // Tells whether the typed "sonuc" box applies to this tab. Where it stays true beside a fixed
    // waiting condition, both must hold, so choosing a different result empties the list.
    bool readsResult = true;
    switch (state) {
        case WorkOrderState::AllWaiting:
            addCondition(s, QStringLiteral("SONUC"), QStringLiteral("="), WorkOrders::kWaiting);
            break;
        case WorkOrderState::WeekWaiting:
        case WorkOrderState::MonthWaiting:
            // Both ends count, and the spans are fixed numbers of days, not calendar weeks or
            // months. With today 1 March, the week runs to 8 March and the month to 31 March.
            addCondition(s, QStringLiteral("BASLAMATARIHI"), QStringLiteral(">="), day);
            addCondition(s, QStringLiteral("BASLAMATARIHI"), QStringLiteral("<="),
                         day.addDays(state == WorkOrderState::WeekWaiting ? 7 : 30));
            addCondition(s, QStringLiteral("SONUC"), QStringLiteral("="), WorkOrders::kWaiting);
            readsResult = state == WorkOrderState::MonthWaiting;
            break;
        case WorkOrderState::DayWaiting:
            addCondition(s, QStringLiteral("BASLAMATARIHI"), QStringLiteral("="), day);
            addCondition(s, QStringLiteral("SONUC"), QStringLiteral("="), WorkOrders::kWaiting);
            readsResult = false;
            break;
        case WorkOrderState::Done:
        case WorkOrderState::Cancelled:
        case WorkOrderState::Postponed:
            // These three tabs differ only in the result they ask for. As that result is the tab
            // itself, the "sonuc" box is ignored.
            addCondition(s, QStringLiteral("SONUC"), QStringLiteral("="),
                         state == WorkOrderState::Done        ? WorkOrders::kDone
                         : state == WorkOrderState::Cancelled ? WorkOrders::kCancelled
                                                              : WorkOrders::kPostponed);
            readsResult = false;
            break;
        case WorkOrderState::Overdue:
            // Strictly before today: a waiting job that starts today is not overdue yet and
            // belongs to the day, week and month tabs.
            addCondition(s, QStringLiteral("BASLAMATARIHI"), QStringLiteral("<"), day);
            addCondition(s, QStringLiteral("SONUC"), QStringLiteral("="), WorkOrders::kWaiting);
            break;
        case WorkOrderState::NextService:
            // The only tab without a condition on the result, so finished jobs appear too. Rows
            // without a next service date drop out, because a comparison with NULL is not true.
            addCondition(s, QStringLiteral("GELECEKSERVISTARIHI"), QStringLiteral("<"), day);
            break;
    }
    // Each name serves twice: as the key of the typed text and, in capitals, as the column. It
    // must therefore match both a box in `filterBoxes()` and a field of the table.
    // QString::toUpper ignores the locale, so "isturu" gives ISTURU on a Turkish system too.
    for (const char* name : {"personeltanimi", "isturu", "evrakkayitturu", "sonuc", "personeladi", "cariunvan"}) {
        const QString key = QString::fromLatin1(name);
        if (key == QLatin1String("sonuc") && !readsResult) continue;
        const QString text = typedText(typed, key);
        // Apostrophes are exchanged as in `boxValue()`, so "5'li" is searched as "5`li", the form
        // in which it is stored.
        if (!text.isEmpty())
            addCondition(s, key.toUpper(), QStringLiteral("="),
                         QString(text).replace(QLatin1Char('\''), QLatin1Char('`')));
    }
    // Next services are sorted by their own date with the latest first; the other tabs run from
    // the earliest start date.
    s.sql += state == WorkOrderState::NextService ? QStringLiteral(" order by GELECEKSERVISTARIHI desc")
                                                  : QStringLiteral(" order by BASLAMATARIHI");
    return s;
}

// Without any filled box this lists all work orders of the company. An unreadable date or number
// throws out of the loop, so the caller never receives a partly filtered statement.
columns::ListStatement WorkOrderLists::filtered(const Typed& typed, bool newestFirst) const
{
    columns::ListStatement s;
    s.sql = QStringLiteral("select * from isprogrami where sirketkodu = :company");
    s.params.insert(QStringLiteral("company"), m_company);
    for (const Box& box : filterBoxes()) {
        const QString text = typedText(typed, box.name);
        // With "100" in kayitno1 and "200" in kayitno2 and nothing else filled, this adds " and
        // KAYITNO >= :p1 and KAYITNO <= :p2".
        if (!text.isEmpty()) addCondition(s, box.column, box.op, boxValue(box, text));
    }
    // "order by 1" sorts by the first selected column; with "select *" that is whichever column
    // the table defines first.
    s.sql += newestFirst ? QStringLiteral(" order by KAYITNO desc") : QStringLiteral(" order by 1");
    return s;
}

}  // namespace nor::translation
