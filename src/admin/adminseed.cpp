#include "adminseed.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QSet>

namespace nor::admin {

QStringList AdminSeed::defaultModules()
{
    return {QStringLiteral("moduller"), QStringLiteral("kullanicilar"), QStringLiteral("fatura"),
            QStringLiteral("fatura rapor"), QStringLiteral("fatura hareket raporu"), QStringLiteral("cari"),
            QStringLiteral("cari rapor"), QStringLiteral("cari hareket"), QStringLiteral("cari hareket rapor"),
            QStringLiteral("stok"), QStringLiteral("stok rapor"), QStringLiteral("stok hareket raporu"),
            QStringLiteral("stok hizli giris"), QStringLiteral("siparis"), QStringLiteral("siparis rapor"),
            QStringLiteral("siparis hareket raporu"), QStringLiteral("irsaliye"), QStringLiteral("irsaliye rapor"),
            QStringLiteral("irsaliye hareket raporu"), QStringLiteral("vade"), QStringLiteral("kurlar"),
            QStringLiteral("cek"), QStringLiteral("cek rapor"), QStringLiteral("senet"), QStringLiteral("senet raporu"),
            QStringLiteral("kasa"), QStringLiteral("kasa raporu"), QStringLiteral("banka"), QStringLiteral("bankalar"),
            QStringLiteral("banka raporu"), QStringLiteral("odemeplani"), QStringLiteral("hizlisatis"),
            QStringLiteral("sirketler"), QStringLiteral("veri kontrol"), QStringLiteral("satis sarti"),
            QStringLiteral("evrak takibi"), QStringLiteral("mesaj"), QStringLiteral("parametreler"),
            QStringLiteral("devir"),
            // The general ledger's windows.
            QStringLiteral("gmuhasebe1"), QStringLiteral("hesapplani"),
            // The task form.
            QStringLiteral("gorev"),
            // The reminder board, the SMS program and the general reminders.
            QStringLiteral("uyari"), QStringLiteral("sms1"), QStringLiteral("genel hatirlatmalar"),
            QStringLiteral("duyuru"),
            // The call list and the call log.
            QStringLiteral("calllist"), QStringLiteral("callarama"),
            // The notes, black list and serial-number windows.
            QStringLiteral("notlar"), QStringLiteral("karaliste"), QStringLiteral("serino"),
            // The seizure register.
            QStringLiteral("haciztakip"),
            // The general expenses.
            QStringLiteral("genel masraf"),
            // The company position and the analyses.
            QStringLiteral("firmadurumu"), QStringLiteral("carianalizler"),
            // The instalment sale.
            QStringLiteral("taksitli satis"),
            // The work orders, the translation jobs and the translators.
            QStringLiteral("isemri"), QStringLiteral("tercume"), QStringLiteral("tercumanlar"),
            // The fixed-asset register.
            QStringLiteral("demirbas"),
            // The installation contracts, the surveys, the construction sites and their progress payments.
            QStringLiteral("sozlesme"), QStringLiteral("kesif"), QStringLiteral("santiye"), QStringLiteral("hakedis"),
            // Personnel, payroll, attendance and the job applications.
            QStringLiteral("personel"), QStringLiteral("bodro"), QStringLiteral("personeltakip"),
            QStringLiteral("insankaynaklari"),
            // Recipes, production orders and their report, packaging orders, subcontracting, dye works and
            // printing.
            QStringLiteral("urunrecetesi"), QStringLiteral("uretimemri"), QStringLiteral("uretimraporu"),
            QStringLiteral("ambalaj"), QStringLiteral("fason"), QStringLiteral("boyahane"), QStringLiteral("matbaa"),
            // Real estate, hotel bookings and tickets.
            QStringLiteral("emlak"), QStringLiteral("otelrezervasyon"), QStringLiteral("biletsatis"),
            // Road transport: the jobs, the vehicles with their expenses, the ships and depots,
            // the international positions with their carnets, CMR notes and work orders,
            // the air, sea and road cargo jobs, the customs declarations, the car rentals.
            QStringLiteral("nakliye"), QStringLiteral("araclar"), QStringLiteral("masraflar"),
            QStringLiteral("gemibilgisi"), QStringLiteral("nakliyeint"), QStringLiteral("hava nakliye"),
            QStringLiteral("gumruk"), QStringLiteral("arackiralama")};
}

void AdminSeed::addSystemCompany(Database& db, Transaction& tr)
{
    const QString sistem = QStringLiteral("SISTEM");
    if (Query::scalar(db, tr, QStringLiteral("select count(*) from SIRKETLER where SIRKETKODU = :k"), {{"k", sistem}})
            .toLongLong() == 0) {
        Query::exec(db, tr,
                    QStringLiteral("insert into SIRKETLER (KAYITNO, SIRKETADI, SIRKETKODU, SIRKETUNVANI) "
                                   "values (:n, :ad, :kod, :unvan)"),
                    {{"n", db.genId(tr, QStringLiteral("AUTOINCSIRKETLER"))},
                     {"ad", sistem},
                     {"kod", sistem},
                     {"unvan", sistem}});
    }
}

int AdminSeed::addMissingModules(Database& db)
{
    Transaction& tr = db.defaultTransaction();
    UnitOfWork unit(tr);
    QSet<QString> present;
    {
        Query list(db, tr);
        list.prepare(QStringLiteral("select trim(FORMADI) from MODULLER"));
        list.execute();
        while (list.next()) present.insert(list.value(0).toString());
    }
    QStringList missing;
    for (const QString& m : defaultModules())
        if (!present.contains(m)) missing << m;
    if (missing.isEmpty()) return 0;
    double no = Query::scalar(db, tr, QStringLiteral("select coalesce(max(MODULNO), 0) from MODULLER")).toDouble();
    Query ins(db, tr);
    ins.prepare(QStringLiteral("insert into MODULLER (KAYITNO, MODULNO, FORMADI, MODULADI) values (:n, :no, :f, :m)"));
    for (const QString& m : missing) {
        ins.bind(QStringLiteral("n"), db.genId(tr, QStringLiteral("AUTOINCMODULLER")));
        ins.bind(QStringLiteral("no"), ++no);
        ins.bind(QStringLiteral("f"), m);
        ins.bind(QStringLiteral("m"), m);
        ins.execute();
    }
    unit.commit();
    return int(missing.size());
}

}  // namespace nor::admin
