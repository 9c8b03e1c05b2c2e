/*
 * Opens one database per LedgerBooks and sends all work through its default transaction.
 * addAccount and addLine write by way of exec, which commits each statement before it returns,
 * while rows and count read in the same transaction and commit nothing. The constants supply the
 * defaults for seeded rows, so a test spells out only the values it is about.
 */
#pragma once

// A fresh database with the full schema and helpers to seed a chart of
// accounts and voucher lines, shared by the ledger's test executables.

#include "database.h"
#include "query.h"
#include "testdatabase.h"
#include "transaction.h"

#include <QDate>
#include <QStringList>

namespace nor::test {

inline const QString kCompany = QStringLiteral("01");
inline const QString kOtherCompany = QStringLiteral("02");
inline const QString kUser = QStringLiteral("ayse");
// A fixed day keeps results that depend on dates the same whenever the tests run.
inline const QDate kToday(2026, 3, 14);

/// A voucher line as a test seeds it.
struct SeedLine {
    // Left empty, this field is stored as null, not as an empty text; addLine does the same for
    // fisno, hesapkodu, hesapaciklamasi and donemkilidi.
    QString yevmiyeno;
    QString hesapkodu;
    double borc = 0;
    double alacak = 0;
    QString fisno;
    QString company = kCompany;
    QDate date = kToday;
    QString evrakturu = QStringLiteral("GM");
    QString donemkilidi = QStringLiteral("H");
    QString hesapaciklamasi;
};

struct LedgerBooks {
    // Must stay the first member: db refers into it and tr into db, and members are initialised in
    // the order they are declared.
    TestDatabase t;
    Database& db = t.db();
    Transaction& tr = db.defaultTransaction();

    void exec(const QString& sql, const QVariantHash& p = {})
    {
        Query::exec(db, tr, sql, p);
        tr.commitWrites();
    }

    /// A chart row with its code, name and main account code (the first three characters by default).
    void addAccount(const QString& code, const QString& name, const QString& company = kCompany,
                    const QString& ozelkod2 = {})
    {
        // The remaining codes derive from the account code: "120.01" gives main account "120",
        // group "G1", ozelkod1 "Ö1-120" and type "T1". An empty ozelkod2 is stored as null.
        exec(QStringLiteral("insert into hesapplani (kayitno, sirketkodu, muhasebekodu, hesapadi, anahesapkodu, "
                            "grupkodu, ozelkod1, ozelkod2, hesaptipi) values (gen_id(AUTOINCHESAPPLANI, 1), :s, :c, "
                            ":a, :m, :g, :o1, :o2, :t)"),
             {{QStringLiteral("s"), company},
              {QStringLiteral("c"), code},
              {QStringLiteral("a"), name},
              {QStringLiteral("m"), code.left(3)},
              {QStringLiteral("g"), QStringLiteral("G") + code.left(1)},
              {QStringLiteral("o1"), QStringLiteral("Ö1-") + code.left(3)},
              {QStringLiteral("o2"), ozelkod2.isEmpty() ? QVariant() : QVariant(ozelkod2)},
              {QStringLiteral("t"), QStringLiteral("T") + code.left(1)}});
    }

    /// A voucher line; returns its key.
    qint64 addLine(const SeedLine& l)
    {
        // The key is drawn before the insert so that the same value can be bound and returned.
        const qint64 key = db.genId(tr, QStringLiteral("AUTOINCGMUHASEBE1"));
        // The voucher type and kilit are fixed in the statement, so a seeded line cannot vary
        // them; donemkilidi can be set.
        exec(QStringLiteral("insert into gmuhasebe1 (kayitno, sirketkodu, yevmiyeno, fisno, hesapkodu, "
                            "hesapaciklamasi, borc, alacak, fistarihi, fisturu, evrakturu, donemkilidi, kilit) values "
                            "(:k, :s, :y, :f, :h, :ha, :b, :a, :d, 'MAHSUP', :t, :dk, 'H')"),
             {{QStringLiteral("k"), key},
              {QStringLiteral("s"), l.company},
              {QStringLiteral("y"), l.yevmiyeno.isEmpty() ? QVariant() : QVariant(l.yevmiyeno)},
              {QStringLiteral("f"), l.fisno.isEmpty() ? QVariant() : QVariant(l.fisno)},
              {QStringLiteral("h"), l.hesapkodu.isEmpty() ? QVariant() : QVariant(l.hesapkodu)},
              {QStringLiteral("ha"), l.hesapaciklamasi.isEmpty() ? QVariant() : QVariant(l.hesapaciklamasi)},
              {QStringLiteral("b"), l.borc},
              {QStringLiteral("a"), l.alacak},
              {QStringLiteral("d"), QDateTime(l.date, QTime(0, 0))},
              {QStringLiteral("t"), l.evrakturu},
              {QStringLiteral("dk"), l.donemkilidi.isEmpty() ? QVariant() : QVariant(l.donemkilidi)}});
        return key;
    }

    [[nodiscard]] QStringList rows(const QString& sql, const QVariantHash& p = {}, CellText style = CellText::Days)
    {
        return rowTexts(db, tr, sql, p, style);
    }

    [[nodiscard]] qint64 count(const QString& where = QStringLiteral("1=1"), const QVariantHash& p = {})
    {
        // The condition is pasted into the statement, so values belong in the parameters. The
        // default condition counts the lines of all companies.
        return Query::scalar(db, tr, QStringLiteral("select count(*) from gmuhasebe1 where ") + where, p).toLongLong();
    }
};

}  // namespace nor::test
