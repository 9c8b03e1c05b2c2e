/*
 * Copies the rows of one table from a source company to a target company, described by a fixed
 * list of members. previewSql() and previewParams() build the select for the preview, and run()
 * turns that same select into the source of an insert, so both choose rows by the same conditions.
 * run() needs the source and filters the preview was made with, and the row count it gave. The
 * delete in the target and the insert share one unit of work.
 */
#include "rowcopytransfer.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::admin {

const QString RowCopyTransfer::kQuestion = QStringLiteral("Kayıtları Transfer Etmek İstiyormusunuz ? ");
const QString RowCopyTransfer::kNothing = QStringLiteral("Transfer Edilecek Kayıt Yok ");

namespace {

// These are only captions for the delete box. run() deletes in the same way whichever of the two a
// member shows.
const QString kAll = QStringLiteral("Hedef Şirketteki Tüm Kayıtları Sil");
const QString kEarlier = QStringLiteral("Önceki Kayıtları Sil");

// Page and copy caption hold Turkish letters and are read as UTF-8. Table, key and generator are
// plain ASCII names, for which Latin-1 is enough.
RowCopyMember member(const char* page, const char* table, const char* key, const char* generator,
                     const char* copyCaption, const QString& deleteCaption, const QStringList& controls,
                     QList<RowCopyFilter> filters = {})
{
    return {QString::fromUtf8(page),
            QString::fromLatin1(table),
            QString::fromLatin1(key),
            QString::fromLatin1(generator),
            QString::fromUtf8(copyCaption),
            deleteCaption,
            std::move(filters),
            controls};
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromLatin1(n);
    return out;
}

}  // namespace

// Each entry ties a table to its own key column and generator, and run() puts these names into SQL
// unchanged. A new entry must use the exact catalogue spelling: SERINOLAR has the key KAYIT_NO
// where the others have KAYITNO, and TERCUMANLAR draws from AUTOINCTERCUMLAR.
const QList<RowCopyMember>& RowCopyTransfer::members()
{
    // Built at the first call, and it copies kAll and kEarlier. A call from a static initialiser
    // in another source file could come before those two are constructed.
    static const QList<RowCopyMember> list{
        member("Bankalar", "BANKALAR", "KAYITNO", "AUTOINCBANKALAR", "Bankaları Transfer ET", kAll,
               names({"edt_kaynak_bankalar", "BitBtn34", "edt_hedef_bankalar", "BitBtn35", "BitBtn39", "BitBtn40",
                      "CheckBox22"})),
        member("Tercümanlar", "TERCUMANLAR", "KAYITNO", "AUTOINCTERCUMLAR", "Tercümanları Transfer ET", kAll,
               names({"edt_kaynak_tercume", "BitBtn33", "edt_hedef_tercume", "BitBtn36", "BitBtn37", "BitBtn38",
                      "CheckBox24"})),
        member("Araclar", "ARACLAR", "KAYITNO", "AUTOINCARAC", "Aracları Transfer ET", kAll,
               names({"edt_kaynak_araclar", "BitBtn41", "edt_hedef_araclar", "BitBtn42", "BitBtn43", "BitBtn44",
                      "CheckBox23"})),
        member("SeriNo", "SERINOLAR", "KAYIT_NO", "AUTOINCSERINOLAR", "SeriNo Transfer ET", kEarlier,
               names({"edt_kaynak_serino", "BitBtn53", "edt_hedef_serino", "BitBtn54", "BitBtn55", "BitBtn56",
                      "CheckBox27"}),
               {{QStringLiteral("ComboBox10"),
                 QStringLiteral("İşlem"),
                 QStringLiteral("ISLEMTURU"),
                 {QStringLiteral("GİRİŞ"), QStringLiteral("ÇIKIŞ")}}}),
        member("Ödeme Planı", "ODEMEPLANI", "KAYITNO", "AUTOINCODEMEPLANI", "Ödeme Planı Transfer ET", kAll,
               names({"edt_kaynak_odeme", "BitBtn45", "edt_hedef_odeme", "BitBtn46", "BitBtn47", "BitBtn48",
                      "CheckBox25"}),
               {{QStringLiteral("cmb_sonuc"),
                 QStringLiteral("Sonuc"),
                 QStringLiteral("SONUC"),
                 {QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLEMEDE"), QStringLiteral("İPTAL")}},
                {QStringLiteral("cmb_onaydurumu"),
                 QStringLiteral("Onay Durumu"),
                 QStringLiteral("ONAYDURUMU"),
                 {QStringLiteral("E"), QStringLiteral("H")}}}),
        member("İş Programı", "ISPROGRAMI", "KAYITNO", "AUTOINCISPROGRAMI", "İş Emri Transfer ET", kAll,
               names({"edt_kaynak_isemri", "BitBtn49", "edt_hedef_isemri", "BitBtn50", "BitBtn51", "BitBtn52",
                      "CheckBox26"}),
               {{QStringLiteral("edt_istanimi"), QStringLiteral("İş Tanımı"), QStringLiteral("ISTURU"), {}, true},
                {QStringLiteral("edt_sonuc"),
                 QStringLiteral("Sonuc"),
                 QStringLiteral("SONUC"),
                 {QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLIYOR"), QStringLiteral("ERTELENDI"),
                  QStringLiteral("İPTAL")},
                 true},
                {QStringLiteral("cmb_durum"), QStringLiteral("Durumu"), QStringLiteral("DURUMU"), {}, true}}),
        member("Acıklamalar", "ACIKLAMALAR", "KAYITNO", "AUTOINCACIKLAMALAR", "Acıklamalar Transfer ET", kEarlier,
               names({"edt_kaynak_aciklama", "BitBtn57", "edt_hedef_aciklama", "BitBtn58", "BitBtn59", "BitBtn60",
                      "CheckBox28"})),
        member("Dosya Yönetimi", "DOKUMANLAR", "KAYITNO", "AUTOINCDOKUMANLAR", "Dosyalar Transfer ET", kEarlier,
               names({"edt_kaynak_dosya", "BitBtn61", "edt_hedef_dosya", "BitBtn62", "BitBtn63", "BitBtn64",
                      "CheckBox29"})),
        member("Satış Şartları", "CARIBAZLISARTLAR", "KAYITNO", "AUTOINCCARIBAZLISARTLAR", "Satış Şartları Transfer ET",
               kEarlier,
               names({"edt_kaynak_sartlar", "BitBtn65", "edt_hedef_sartlar", "BitBtn66", "BitBtn67", "BitBtn68",
                      "CheckBox30"})),
        member("Hesap Planı", "HESAPPLANI", "KAYITNO", "AUTOINCHESAPPLANI", "Hesapları Transfer ET", kAll,
               names({"edt_kaynak_hesapplani", "BitBtn69", "edt_hedef_hesapplani", "BitBtn70", "BitBtn71", "BitBtn72",
                      "CheckBox34"})),
    };
    return list;
}

QString RowCopyTransfer::previewSql(const RowCopyMember& m, const QHash<QString, QString>& filters)
{
    // Table and column names come from the fixed member list only.
    QString sql = QStringLiteral("select * from ") + m.table + QStringLiteral(" where SIRKETKODU = :kaynak");
    // Filters left blank add no condition. With "GİRİŞ" chosen in ComboBox10 the text gains a
    // condition on ISLEMTURU whose parameter is named combobox10, the control's name in lower
    // case.
    for (const RowCopyFilter& f : m.filters)
        if (!filters.value(f.control).trimmed().isEmpty())
            sql += QStringLiteral(" and ") + f.column + QStringLiteral(" = ") +
                   shell::wideText(QLatin1Char(':') + f.control.toLower());
    return sql;
}

// Goes through the filters with the same blank test and the same lower-case names as previewSql(),
// so each condition in the text finds its value. A change to one of the two must be made in the
// other.
QVariantHash RowCopyTransfer::previewParams(const RowCopyMember& m, const QString& source,
                                            const QHash<QString, QString>& filters)
{
    QVariantHash params{{QStringLiteral("kaynak"), shell::sqlValue(source)}};
    for (const RowCopyFilter& f : m.filters) {
        // The values are looked up by the control's name as written in the member list; a filter
        // missing from the hash gives an empty string and counts as blank.
        const QString text = filters.value(f.control);
        if (!text.trimmed().isEmpty()) params.insert(f.control.toLower(), shell::sqlValue(text));
    }
    return params;
}

RowCopyTransfer::RowCopyTransfer(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// Reading the columns from the catalogue means that a column added to the table later is copied
// without a change here.
QStringList RowCopyTransfer::copiedColumns(const RowCopyMember& m)
{
    // Every column of the table as the database describes it, but the key and the company.
    Query q(m_db, m_tr);
    // Firebird pads catalogue names with blanks. Without the trim, the comparison with the key and
    // SIRKETKODU below could fail, and those columns would be listed twice in the insert.
    q.prepare(
        QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :t "
                       "order by RDB$FIELD_POSITION"));
    q.bind(QStringLiteral("t"), m.table);
    q.execute();
    QStringList out;
    while (q.next()) {
        const QString column = q.value(0).toString();
        if (column != m.key && column != QLatin1String("SIRKETKODU")) out << column;
    }
    return out;
}

TransferOutcome RowCopyTransfer::run(const RowCopyMember& m, const QString& source,
                                     const QHash<QString, QString>& filters, int previewRows, const QString& target,
                                     bool replaceTarget)
{
    TransferOutcome out;
    // The row count comes from the caller's preview; nothing is counted again here. The check
    // stands before the unit of work, so a refusal leaves the tables untouched.
    out.refusal = AccountTransfer::refusal(previewRows > 0, source, target, kNothing);
    if (!out.done()) return out;

    UnitOfWork unit(m_tr);
    // The delete goes by the target company alone and ignores the filters: copying only the
    // "GİRİŞ" rows still removes all of the target's rows in this table. It must run before the
    // insert, or it would delete the new copies too.
    if (replaceTarget)
        Query::exec(m_db, m_tr, QStringLiteral("delete from ") + m.table + QStringLiteral(" where SIRKETKODU = :h"),
                    {{QStringLiteral("h"), shell::sqlValue(target)}});
    // One statement copies the rows the preview selects; each gets a new key.
    const QString columns = copiedColumns(m).join(QStringLiteral(", "));
    QString select = previewSql(m, filters);
    // Replaces the star by values in the order of the insert's columns: new key, target company,
    // then the rest. For BANKALAR the select begins "select gen_id(AUTOINCBANKALAR, 1),
    // cast(:hedef as varchar(10)), ". The cast is there because a bare parameter in a select list
    // has no type the server could infer.
    select.replace(QStringLiteral("select * from"), QStringLiteral("select gen_id(") + m.generator +
                                                        QStringLiteral(", 1), cast(:hedef as varchar(10)), ") +
                                                        columns + QStringLiteral(" from"));
    QVariantHash params = previewParams(m, source, filters);
    // The select still filters on :kaynak, so source and target are bound side by side under
    // different names.
    params.insert(QStringLiteral("hedef"), shell::sqlValue(target));
    Query copy(m_db, m_tr);
    // The same columns string stands in the insert list and in the select, which keeps each value
    // in its own column whatever the catalogue order is.
    copy.prepare(QStringLiteral("insert into ") + m.table + QStringLiteral(" (") + m.key +
                 QStringLiteral(", SIRKETKODU, ") + columns + QStringLiteral(") ") + select);
    copy.bindAll(params);
    copy.execute();
    // The count is what the insert wrote, which can differ from previewRows if the source rows
    // changed after the preview.
    out.copied = static_cast<int>(copy.rowsAffected());
    unit.commit();
    return out;
}

}  // namespace nor::admin
