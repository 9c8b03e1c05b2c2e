/*
 * Lists, adds, changes and deletes the rows of FORMPAREMETRELERI and restores them from a
 * workbook. Passwords are masked inside the list statement, so the list never delivers them;
 * change() recognises the mask when it comes back and puts the stored text in its place. Single
 * rows are written through shell::WindowParameters, and a restore goes through WorkbookImport with
 * a fixed layout.
 */
#include "parametereditor.h"

#include "database.h"
#include "frameparameters.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QRegularExpression>

namespace nor::admin {

using shell::RecordOutcome;
using shell::sqlValue;

const QString ParameterEditor::kNoScreen = QStringLiteral("Ekran Secmelisiniz");
const QString ParameterEditor::kRestored =
    QStringLiteral("Form Parametrelerine Excel den Veri Alma İşlemi Başarı ile Tamamlandı");
// Serves both as the text shown in the list and as the sign in change() that a password was not
// retyped, so both places must use this one constant.
const QString ParameterEditor::kMask = QStringLiteral("******");

namespace {

// The same rule in SQL and in isSecret(): the name holds "ŞİFRE", "ŞIFRE", "şifre", "sifre" …
const QString kSecretCondition =
    QStringLiteral("(upper(PARAMETREADI) like '%IFRE%' or upper(PARAMETREADI) like '%İFRE%')");

}  // namespace

ParameterEditor::ParameterEditor(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Finds the pattern anywhere in the name, so "Mail Şifre" and "SIFRE2" both match. The four forms
// of i are spelled out because ignoring case does not make the dotless ı or the dotted İ equal to
// a plain i.
bool ParameterEditor::isSecret(const QString& parameterName)
{
    static const QRegularExpression secret(QStringLiteral("[iİıI]fre"), QRegularExpression::CaseInsensitiveOption);
    return secret.match(parameterName).hasMatch();
}

// A secret row's description is masked as well, but a null one stays null. Pass oneWindow as true
// exactly when listParams() gets a window that is not blank, because only then is :f bound.
QString ParameterEditor::listSql(bool oneWindow)
{
    return QStringLiteral(
               "select KAYITNO, FORMADI, PARAMETREADI, case when %1 then '%2' else PARAMETREDEGERI end "
               "PARAMETREDEGERI, case when %1 and ACIKLAMA is not null then '%2' else ACIKLAMA end "
               "ACIKLAMA, SIRKETKODU from FORMPAREMETRELERI where SIRKETKODU = :s%3 order by KAYITNO")
        .arg(kSecretCondition, kMask, oneWindow ? QStringLiteral(" and FORMADI = :f") : QString());
}

QVariantHash ParameterEditor::listParams(const QString& window, const QString& company)
{
    QVariantHash p{{QStringLiteral("s"), sqlValue(company)}};
    if (!window.trimmed().isEmpty()) p.insert(QStringLiteral("f"), sqlValue(window));
    return p;
}

// Built once on first use and shared afterwards. SIRKETKODU is among the fields and companyFromBox
// is off, so the company is a column of the sheet.
const WorkbookLayout& ParameterEditor::restoreLayout()
{
    static const WorkbookLayout layout = [] {
        WorkbookLayout l;
        l.button = QStringLiteral("Excelden Geri Yükle");
        l.table = QStringLiteral("FORMPAREMETRELERI");
        l.key = QStringLiteral("KAYITNO");
        l.generator = QStringLiteral("AUTOINCFORMPARAMETRELERI");
        l.message = kRestored;
        l.firstColumn = 0;
        l.keyCell = 0;
        l.firstRow = 1;
        l.limitedByBox = false;
        l.companyFromBox = false;
        l.replaces = WorkbookLayout::Replaces::Everything;
        l.fields = {QStringLiteral("FORMADI"), QStringLiteral("PARAMETREADI"), QStringLiteral("PARAMETREDEGERI"),
                    QStringLiteral("SIRKETKODU"), QStringLiteral("ACIKLAMA")};
        return l;
    }();
    return layout;
}

// Returns the real value, passwords included, unlike the list. A key that is not found gives a
// default row, which change() recognises by its kayitNo of 0. The select order must match the
// order of ParameterRow's members, as the row is filled by position.
ParameterRow ParameterEditor::read(qint64 kayitNo)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select KAYITNO, FORMADI, PARAMETREADI, PARAMETREDEGERI, SIRKETKODU, ACIKLAMA from "
                       "FORMPAREMETRELERI where KAYITNO = :n"));
    q.bind(QStringLiteral("n"), kayitNo);
    q.execute();
    ParameterRow row;
    if (!q.next()) return row;
    row = {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
           q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
    return row;
}

RecordOutcome ParameterEditor::add(ParameterRow row, const QString& currentCompany)
{
    if (row.company.trimmed().isEmpty()) row.company = currentCompany;
    // The widths given to sqlValue() are the same as in change(); keep the two calls in step.
    const qint64 n = shell::WindowParameters(m_db, m_tr)
                         .addRow({sqlValue(row.window, 20), sqlValue(row.name, 30), sqlValue(row.value, 20),
                                  sqlValue(row.company, 10), sqlValue(row.description, 50)});
    return RecordOutcome::ok({}, n);
}

RecordOutcome ParameterEditor::change(const ParameterRow& row)
{
    // The stored row is needed both to see that the key exists and to supply the password that the
    // mask stands for.
    ParameterRow stored = read(row.kayitNo);
    if (stored.kayitNo == 0) return RecordOutcome::nothing();
    // Testing the old and the new name keeps the password when a row is renamed to or from a
    // secret name.
    const bool secret = isSecret(stored.name) || isSecret(row.name);
    // A password box left empty (or still showing the mask) keeps the password.
    auto kept = [secret](const QString& typed, const QString& old) {
        // With "abc" stored in a secret row, an empty box or "******" keeps "abc" and "xyz"
        // replaces it. A password therefore cannot be cleared here, whereas an ordinary parameter
        // left empty is saved empty.
        return secret && (typed.isEmpty() || typed == kMask) ? old : typed;
    };
    shell::WindowParameters(m_db, m_tr)
        .changeRow(row.kayitNo,
                   {sqlValue(row.window, 20), sqlValue(row.name, 30), sqlValue(kept(row.value, stored.value), 20),
                    sqlValue(row.company, 10), sqlValue(kept(row.description, stored.description), 50)});
    return RecordOutcome::ok({}, row.kayitNo);
}

RecordOutcome ParameterEditor::remove(qint64 kayitNo)
{
    shell::WindowParameters(m_db, m_tr).removeRow(kayitNo);
    return RecordOutcome::ok(QStringLiteral(" Kayıt  Silindi "), kayitNo);
}

WorkbookImportOutcome ParameterEditor::restore(const QList<QVariantList>& cells)
{
    return WorkbookImport(m_db, m_tr).run(restoreLayout(), cells, {});
}

}  // namespace nor::admin
