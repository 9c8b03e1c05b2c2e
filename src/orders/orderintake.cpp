/*
 * Reads label orders from a local Paradox table and keeps the rows that meet the typed criteria.
 * The caller gets the file from tablePath and passes it to list, which reads the table, turns the
 * criteria into tests and returns the matching rows. The order of fields() ties the parts
 * together: it fixes the layout of each returned row and the positions the tests look at.
 * Filtering is done in memory, and a row must pass every test. The picture lookup is separate and
 * needs only the program folder and an order number.
 */
#include "orderintake.h"

#include "connectionsettings.h"
#include "displayformat.h"
#include "paradoxtable.h"
#include "reportdefinition.h"
#include "sqltext.h"
#include "stockpictures.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSettings>

#include <functional>

namespace nor::orders {

// QSettings reads the part before the slash as the section of the ini file and the rest as the
// key.
const QString OrderIntake::kFolderSetting = QStringLiteral("YerelTablolar/Klasor");
const QString OrderIntake::kTableFile = QStringLiteral("sipariskabul.DB");

namespace {

enum class Op { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };
using Test = std::function<bool(const QVariantList& row)>;

// The row's value is on the left and the typed value on the right, so GreaterOrEqual serves as a
// lower bound and LessOrEqual as an upper one, both inclusive.
template <typename T>
bool holds(const T& a, Op op, const T& b)
{
    switch (op) {
        case Op::Less:
            return a < b;
        case Op::LessOrEqual:
            return a <= b;
        case Op::Equal:
            return a == b;
        case Op::GreaterOrEqual:
            return a >= b;
        case Op::Greater:
            return a > b;
    }
    return false;
}

/// A text of the table as stored: Paradox keeps no trailing blanks, a
/// copied-in value may.
QString textOf(const QVariant& v)
{
    QString s = v.toString();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

Op choiceOp(const QString& choice)
{
    if (choice == QLatin1String("K")) return Op::Less;
    if (choice == QLatin1String("B")) return Op::Greater;
    // Anything but "K" or "B", an empty choice included, compares for equality.
    return Op::Equal;
}

/// The criteria as tests on a row; `column` gives a field's place in the row.
class Conditions {
public:
    // Each call to text, date or number adds at most one test. The tests capture the column
    // position and the parsed value by copy, so the typed text is parsed once and not again for
    // each row.
    explicit Conditions(std::function<int(const QString&)> column) : m_column(std::move(column)) {}

    /// A typed text in its stored form; nothing typed adds nothing.
    void text(const QString& field, Op op, const QString& typed)
    {
        if (typed.trimmed().isEmpty()) return;
        const QString value = shell::sqlValue(typed).toString();
        const int c = m_column(field);
        m_tests.append([c, op, value](const QVariantList& row) {
            const QVariant& v = row.at(c);
            // QString::compare gives a negative, zero or positive number, which is then compared
            // with 0 under the same operator. The order is by character and case-sensitive, so
            // "100" comes before "20" and a range over numbers stored as text follows that order.
            return !v.isNull() && holds(QString::compare(textOf(v), value), op, 0);
        });
    }

    /// A typed day ("  .  .    " for none).
    void date(const QString& field, Op op, const QString& typed)
    {
        shell::CriteriaValues values;
        values.texts.insert(field, typed);
        // The typed text passes through CriteriaValues to get the same date parsing as other
        // criteria, under the field's name. An empty box gives an invalid day and adds no test.
        const QDate day = values.date(field);  // a text that is no date is refused here
        if (!day.isValid()) return;
        const int c = m_column(field);
        m_tests.append([c, op, day](const QVariantList& row) {
            const QVariant& v = row.at(c);
            if (v.isNull()) return false;
            // The time of day is cut off, so a row stamped 14:30 on the last day of a range still
            // meets the upper bound.
            const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            return d.isValid() && holds(d, op, day);
        });
    }

    /// A typed number.
    void number(const QString& field, Op op, const QString& typed)
    {
        if (typed.trimmed().isEmpty()) return;
        bool ok = false;
        const double value = displayformat::parseNumber(typed.trimmed(), &ok);
        // Text that is no number stops the whole search; ignoring it would return rows the user
        // meant to exclude.
        if (!ok) throw shell::CriteriaError(displayformat::kInvalidNumber);
        const int c = m_column(field);
        m_tests.append([c, op, value](const QVariantList& row) {
            const QVariant& v = row.at(c);
            bool isNumber = false;
            const double n = v.toDouble(&isNumber);
            // A cell that does not convert to a number fails the test and is not treated as 0.
            // Equality is exact on doubles, with no tolerance.
            return !v.isNull() && isNumber && holds(n, op, value);
        });
    }

    [[nodiscard]] bool met(const QVariantList& row) const
    {
        // With no tests added, every row is met.
        for (const Test& t : m_tests)
            if (!t(row)) return false;
        return true;
    }

private:
    std::function<int(const QString&)> m_column;
    QList<Test> m_tests;
};

}  // namespace

const QStringList& OrderIntake::fields()
{
    // The order here is the layout of every row that list returns, so inserting a name shifts the
    // positions of those after it.
    static const QStringList f{
        QStringLiteral("Kayitno"),       QStringLiteral("Islemtarihi"),   QStringLiteral("Carikodu"),
        QStringLiteral("Cariunvan"),     QStringLiteral("Etiketadi"),     QStringLiteral("Etiketcinsi"),
        QStringLiteral("Etiketen"),      QStringLiteral("Etiketboy"),     QStringLiteral("Siparismiktari"),
        QStringLiteral("Siparisalan"),   QStringLiteral("Siparisiveren"), QStringLiteral("Siparisno"),
        QStringLiteral("Siparistarihi"), QStringLiteral("Imalattarihi"),  QStringLiteral("Teslimtarihi"),
        QStringLiteral("Fiyat"),         QStringLiteral("Odemesekli"),    QStringLiteral("Aciklama"),
        QStringLiteral("Orderno"),       QStringLiteral("Resimno"),       QStringLiteral("Sirketkodu")};
    return f;
}

const QStringList& OrderIntake::shownFields()
{
    static const QStringList f = [] {
        // Works on a copy, so fields() keeps its 21 names and 19 remain here. As Kayitno is first
        // and Sirketkodu last, shown column 0, Islemtarihi, is at index 1 of a row from list.
        QStringList shown = fields();
        shown.removeAll(QStringLiteral("Kayitno"));
        shown.removeAll(QStringLiteral("Sirketkodu"));
        return shown;
    }();
    return f;
}

QString OrderIntake::tablePath(const QString& programFolder)
{
    const QSettings ini(shell::ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    QString folder = ini.value(kFolderSetting).toString().trimmed();
    if (folder.isEmpty()) folder = programFolder;
    const QDir dir(folder);
    // Tables copied from other systems keep whatever letter case they had.
    const QStringList found = dir.entryList({kTableFile}, QDir::Files);
    // With no match the path is still built from the expected name, so a missing file comes to
    // light when the table is read.
    return dir.filePath(found.isEmpty() ? kTableFile : found.first());
}

QList<QVariantList> OrderIntake::list(const QString& tablePath, const QString& company,
                                      const OrderIntakeCriteria& criteria)
{
    const ParadoxTable table = ParadoxTable::read(tablePath);
    QList<int> columns;
    QStringList missing;
    for (const QString& f : fields()) {
        // The position is looked up by name, so the file may hold its fields in another order or
        // have extra ones. Missing names are collected first, so the error lists them together.
        columns << table.fieldIndex(f);
        if (columns.last() < 0) missing << f;
    }
    if (!missing.isEmpty())
        throw ParadoxError(
            QStringLiteral("%1: alan bulunamadı: %2").arg(tablePath, missing.join(QStringLiteral(", "))));

    // The rows below are rebuilt with fields() in order, so a field's place is its place in that list.
    Conditions c([](const QString& field) { return static_cast<int>(fields().indexOf(field)); });
    // The table is already read at this point, so an unreadable file is reported before a mistyped
    // date or number. Those in turn throw while the tests are built, before any row is examined.
    c.text(QStringLiteral("Sirketkodu"), Op::Equal, company);
    c.date(QStringLiteral("Siparistarihi"), Op::GreaterOrEqual, criteria.siparistarihi1);
    c.date(QStringLiteral("Siparistarihi"), Op::LessOrEqual, criteria.siparistarihi2);
    c.date(QStringLiteral("Imalattarihi"), Op::GreaterOrEqual, criteria.imalattarihi1);
    c.date(QStringLiteral("Imalattarihi"), Op::LessOrEqual, criteria.imalattarihi2);
    c.date(QStringLiteral("Teslimtarihi"), Op::GreaterOrEqual, criteria.teslimtarihi1);
    c.date(QStringLiteral("Teslimtarihi"), Op::LessOrEqual, criteria.teslimtarihi2);
    c.text(QStringLiteral("Siparisno"), Op::GreaterOrEqual, criteria.siparisno1);
    c.text(QStringLiteral("Siparisno"), Op::LessOrEqual, criteria.siparisno2);
    c.text(QStringLiteral("Carikodu"), Op::GreaterOrEqual, criteria.carikod1);
    c.text(QStringLiteral("Carikodu"), Op::LessOrEqual, criteria.carikod2);
    c.text(QStringLiteral("Odemesekli"), Op::Equal, criteria.odemesekli);
    c.text(QStringLiteral("Siparisalan"), Op::Equal, criteria.siparisialan);
    c.text(QStringLiteral("Siparisiveren"), Op::Equal, criteria.siparisiveren);
    c.text(QStringLiteral("Orderno"), Op::Equal, criteria.orderno);
    c.text(QStringLiteral("Etiketadi"), Op::Equal, criteria.etiketadi);
    c.text(QStringLiteral("Etiketcinsi"), Op::Equal, criteria.etiketcinsi);
    c.number(QStringLiteral("Siparismiktari"), choiceOp(criteria.miktarSecim), criteria.miktar);
    c.number(QStringLiteral("Fiyat"), choiceOp(criteria.fiyatSecim), criteria.fiyat);

    QList<QVariantList> rows;
    for (const QVariantList& stored : table.rows()) {
        QVariantList row;
        row.reserve(columns.size());
        // Copies the cells into fields() order before testing, because the tests address the
        // rebuilt row and not the stored one.
        for (const int column : columns) row << stored.at(column);
        if (c.met(row)) rows << row;
    }
    return rows;
}

QString OrderIntake::picture(const QString& programFolder, const QString& siparisno)
{
    const stock::StockPictures pictures(programFolder);
    const QString no = siparisno.trimmed();
    // A number such as " 125 " is trimmed and leads to "Sip125.jpg"; a blank one passes an empty
    // name to shown.
    return pictures.shown(no.isEmpty() ? QString()
                                       : pictures.inFolder(QStringLiteral("Sip") + no + QStringLiteral(".jpg")));
}

}  // namespace nor::orders
