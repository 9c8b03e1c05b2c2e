#include "accountreports.h"

#include "decimal.h"
#include "displayformat.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cmath>

namespace nor::accounts {

namespace {

/// The report's criteria as " and …" parts of bound values.
struct Kosul : shell::SqlConditions {
    void eq(const char* column, const QString& value, const char* op = "=")
    {
        compare(QLatin1String(column), op, value);
    }
    void date(const char* column, const QDate& value, const char* op) { compare(QLatin1String(column), op, value); }
    void number(const char* column, const QString& typed, const char* op = "=")
    {
        if (!compareNumber(QLatin1String(column), op, typed))
            throw CriteriaError(QStringLiteral("Geçersiz sayı: %1").arg(typed));
    }
    void flag(bool on, const char* fragment)
    {
        if (on) text += QLatin1String(fragment);
    }
    void contains(const char* column, const QString& value)
    {
        if (!value.isEmpty())
            text += QStringLiteral(" and %1 like %2 escape '\\'")
                        .arg(QLatin1String(column), bind(shell::likePattern(value, shell::Match::Contains)));
    }
    int whole(const QString& typed)
    {
        bool ok = false;
        const int v = typed.trimmed().toInt(&ok);
        if (!ok) throw CriteriaError(QStringLiteral("Geçersiz sayı: %1").arg(typed));
        return v;
    }
    // "Doğum Bugün Olanlar" and "Evlilik Yıldönümü Bugün Olanlar": the day and month range of a date column.
    void dayMonth(const char* column, const AccountReportCriteria& c)
    {
        const QString col = QLatin1String(column);
        text += QStringLiteral(" and firmalar.%1 is not null").arg(col);
        text += QStringLiteral(" and extract(day from firmalar.%1) >= %2").arg(col, bind(whole(c.gun1)));
        text += QStringLiteral(" and extract(day from firmalar.%1) <= %2").arg(col, bind(whole(c.gun2)));
        text += QStringLiteral(" and extract(month from firmalar.%1) >= %2").arg(col, bind(whole(c.ay1)));
        text += QStringLiteral(" and extract(month from firmalar.%1) <= %2").arg(col, bind(whole(c.ay2)));
    }
};

QString amountText(double value)
{
    return toKurus(value) == 0 ? QStringLiteral("0") : displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

}  // namespace

AccountReports::AccountReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{
    m_params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
}

const QStringList& AccountReports::indexColumns()
{
    static const QStringList columns = {
        QStringLiteral("FIRMA_KODU"), QStringLiteral("KAYITTURU"),     QStringLiteral("CARIKOD"),
        QStringLiteral("FIRMA_ADI"),  QStringLiteral("BORC"),          QStringLiteral("ALACAK"),
        QStringLiteral("BAKIYE"),     QStringLiteral("DURUM"),         QStringLiteral("FIRMA_ADI2"),
        QStringLiteral("SEKTOR"),     QStringLiteral("CARIDURUMU"),    QStringLiteral("KREDITUTARI"),
        QStringLiteral("YETKILI1"),   QStringLiteral("YETKILI2"),      QStringLiteral("YETKILI3"),
        QStringLiteral("ILGILI"),     QStringLiteral("TEL_ALAN_KODU"), QStringLiteral("TEL1"),
        QStringLiteral("TEL2"),       QStringLiteral("TEL3"),          QStringLiteral("CEP_TEL"),
        QStringLiteral("FAX_TEL"),    QStringLiteral("E_MAIL"),        QStringLiteral("WEB_ADRESI"),
        QStringLiteral("ADRES"),      QStringLiteral("POSTA_KODU"),    QStringLiteral("IL"),
        QStringLiteral("ILCE"),       QStringLiteral("ULKE"),          QStringLiteral("V_NO"),
        QStringLiteral("V_DAIRESI"),  QStringLiteral("OZELKOD1"),      QStringLiteral("OZELKOD2"),
        QStringLiteral("OZELKOD3"),   QStringLiteral("ISKONTOORANI"),  QStringLiteral("KAYIT_TARIHI"),
        QStringLiteral("NOTU"),       QStringLiteral("MUSTERITIPI"),   QStringLiteral("BANKA"),
        QStringLiteral("HESAPNO"),    QStringLiteral("DOGUMTARIHI"),   QStringLiteral("VADETARIHI")};
    return columns;
}

StatementList AccountReports::listele(const AccountReportCriteria& c)
{
    Kosul k;
    k.eq("kayitturu", c.kayitturu);
    k.eq("TEL_ALAN_KODU", c.telAlanKodu);
    k.eq("caridurumu", c.caridurumu);
    k.eq("firma_adi", c.firmaAdi);
    k.eq("yetkili1", c.yetkili1);
    k.eq("musteritipi", c.musteritipi);
    k.eq("carikod", c.carikod1, ">=");
    k.eq("carikod", c.carikod2, "<=");
    k.eq("ozelkod1", c.ozelkod1);
    k.eq("ozelkod2", c.ozelkod2);
    k.eq("ozelkod3", c.ozelkod3);
    k.eq("il", c.il);
    k.eq("ilce", c.ilce);
    k.eq("ulke", c.ulke);
    k.eq("ilgili", c.ilgili);
    k.eq("firma_adi2", c.unvan);
    k.date("kayit_tarihi", c.kayitTarihi1, ">=");
    k.date("kayit_tarihi", c.kayitTarihi2, "<=");
    k.number("kreditutari", c.kreditutari);
    k.number("iskontoorani", c.iskontoorani);
    k.number("KDVORANI", c.kdvorani);
    k.eq("sektor", c.sektor);
    k.date("EVLILIKYILDONUMU", c.evlilik1, ">=");
    k.date("EVLILIKYILDONUMU", c.evlilik2, "<=");
    k.date("VADETARIHI", c.vade1, ">=");
    k.date("VADETARIHI", c.vade2, "<=");
    k.flag(c.mailli, " and e_mail is not null");
    k.flag(c.faxli, " and fax_tel is not null");
    k.flag(c.webli, " and web_adresi is not null");
    k.flag(c.adresli, " and adres is not null");
    k.flag(c.cepli, " and cep_tel is not null");
    k.flag(c.odenmemisEvrakli, " and ODENMEMISEVRAKTUTARI > 0");
    k.eq("durum", c.durum);
    if (c.sifirdanFarkli) k.text += QStringLiteral(" and durum <> %1").arg(k.bind(QStringLiteral("S")));
    k.number("bakiye", c.bakiye1, ">=");
    k.number("bakiye", c.bakiye2, "<=");
    k.number("borc", c.borc1, ">=");
    k.number("borc", c.borc2, "<=");
    k.number("alacak", c.alacak1, ">=");
    k.number("alacak", c.alacak2, "<=");
    k.number("firma_kodu", c.firmaKodu1, ">=");
    k.number("firma_kodu", c.firmaKodu2, "<=");
    k.eq("hesapparabirimi", c.hesapparabirimi);
    k.eq("FKAPALIACIK", c.fkapaliacik);
    k.eq("v_dairesi", c.vergidairesi);
    k.eq("banka", c.banka);
    if (c.adresContains)
        k.contains("adres", c.adres);
    else
        k.eq("adres", c.adres);
    k.contains("notu", c.notu);
    k.date("dogumtarihi", c.dogum1, ">=");
    k.date("dogumtarihi", c.dogum2, "<=");
    k.date("MUTABAKATTARIHI", c.mutabakat1, ">=");
    k.date("MUTABAKATTARIHI", c.mutabakat2, "<=");
    if (!c.faturaAraligiDisinda) {
        k.date("SONFATURATARIHI", c.sonFatura1, ">=");
        k.date("SONFATURATARIHI", c.sonFatura2, "<=");
    }
    k.date("SONODEMETARIHI", c.sonOdeme1, ">=");
    k.date("SONODEMETARIHI", c.sonOdeme2, "<=");
    if (c.dogumBugun) k.dayMonth("dogumtarihi", c);
    if (c.evlilikBugun) k.dayMonth("EVLILIKYILDONUMU", c);
    k.flag(c.borcIslememis, " and borc = 0");
    k.flag(c.alacakIslememis, " and alacak = 0");
    if (c.faturaAraligiDisinda) {
        // Outside the range or never invoiced, as one group, so that the
        // company and every other criterion still hold.
        QStringList any;
        if (c.sonFatura1.isValid())
            any << QStringLiteral("SONFATURATARIHI < %1").arg(k.bind(QDateTime(c.sonFatura1, QTime(0, 0))));
        if (c.sonFatura2.isValid())
            any << QStringLiteral("SONFATURATARIHI > %1").arg(k.bind(QDateTime(c.sonFatura2, QTime(0, 0))));
        any << QStringLiteral("SONFATURATARIHI is null");
        k.text += QStringLiteral(" and (%1)").arg(any.join(QStringLiteral(" or ")));
    }
    QString order;
    const QString index = c.index.trimmed().toUpper();
    if (!index.isEmpty() && indexColumns().contains(index)) order = QStringLiteral(" order by firmalar.") + index;

    k.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    m_condition = k.text;
    m_params = k.params;
    m_list = {QStringLiteral("select * from firmalar where sirketkodu = :sirketkodu") + m_condition + order, m_params};
    return m_list;
}

AccountReportTotals AccountReports::alttoplamlar()
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select sum(borc), sum(alacak), sum(bakiye) from firmalar where sirketkodu = :sirketkodu") +
        m_condition);
    q.bindAll(m_params);
    q.execute();
    AccountReportTotals t;
    if (q.next()) {
        t.borc = q.value(0).toDouble();
        t.alacak = q.value(1).toDouble();
        t.bakiye = q.value(2).toDouble();
    }
    t.borcText = amountText(t.borc);
    t.alacakText = amountText(t.alacak);
    const qint64 kurus = toKurus(t.bakiye);
    t.bakiyeText = amountText(std::fabs(t.bakiye));
    t.sideWord = balanceSideWord(kurus > 0 ? BalanceSide::Debit : kurus < 0 ? BalanceSide::Credit : BalanceSide::Zero);
    return t;
}

std::optional<StatementList> AccountReports::groupReport(const QString& index) const
{
    // The column comes from the fixed list only; every value stays bound.
    const QString column = index.trimmed().toUpper();
    if (column.isEmpty() || !indexColumns().contains(column)) return std::nullopt;
    QVariantHash params = m_params;
    params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    return StatementList{QStringLiteral("select %1 as ACIKLAMA, count(*) as ADET, sum(alacak) as TALACAK, "
                                        "sum(borc) as TBORC, sum(bakiye) as TBAKIYE from firmalar "
                                        "where sirketkodu = :sirketkodu")
                                 .arg(column) +
                             m_condition + QStringLiteral(" group by ") + column,
                         params};
}

StatementList AccountReports::movements(const QString& carikod) const
{
    return {QStringLiteral("select * from cari_hareket where carikod = :carikod and sirketkodu = :sirketkodu"),
            {{QStringLiteral("carikod"), shell::sqlValue(carikod)},
             {QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu)}}};
}

std::optional<StatementList> AccountReports::reselect(const QList<qint64>& keys, bool byTitle) const
{
    if (keys.isEmpty()) return std::nullopt;
    QVariantHash params{{QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    QStringList names;
    for (qint64 key : keys) {
        const QString n = QStringLiteral("k%1").arg(names.size());
        params.insert(n, key);
        names << QLatin1Char(':') + n;
    }
    return StatementList{QStringLiteral("select * from firmalar where sirketkodu = :sirketkodu and firma_kodu in (") +
                             names.join(QStringLiteral(", ")) +
                             (byTitle ? QStringLiteral(") order by firmalar.firma_adi")
                                      : QStringLiteral(") order by firmalar.firma_kodu")),
                         params};
}

bool AccountReports::mayOpenLedger(const shell::Rights& rights, const QString& kayitturu)
{
    const bool staff = kayitturu == QLatin1String("PERSONEL");
    if (!staff) return rights.has(shell::Right::OZELYETKI1);
    return rights.has(shell::Right::OZELYETKI1) && rights.has(shell::Right::OZELYETKI2);
}

QStringList AccountReports::pickList(const QString& programFolder, const QString& file, const QStringList& builtIn)
{
    QFile f(QDir(programFolder).filePath(file));
    if (programFolder.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text)) return builtIn;
    QStringList items;
    QTextStream in(&f);
    while (!in.atEnd()) items << in.readLine();
    return items;
}

QStringList AccountReports::provinces()
{
    return {QStringLiteral("İSTANBUL"),      QStringLiteral("ADANA"),     QStringLiteral("ADIYAMAN"),
            QStringLiteral("AFYON"),         QStringLiteral("AGRI"),      QStringLiteral("AKSARAY"),
            QStringLiteral("AMASYA"),        QStringLiteral("ANKARA"),    QStringLiteral("ANTALYA"),
            QStringLiteral("ARDAHAN"),       QStringLiteral("ARTVIN"),    QStringLiteral("AYDIN"),
            QStringLiteral("BALIKESIR"),     QStringLiteral("BARTIN"),    QStringLiteral("BATMAN"),
            QStringLiteral("BAYBURT"),       QStringLiteral("BILECIK"),   QStringLiteral("BINGÖL"),
            QStringLiteral("BITLIS"),        QStringLiteral("BOLU"),      QStringLiteral("BURDUR"),
            QStringLiteral("BURSA"),         QStringLiteral("ÇANAKKALE"), QStringLiteral("ÇANKIRI"),
            QStringLiteral("ÇORUM"),         QStringLiteral("DENIZLI"),   QStringLiteral("DIYARBAKIR"),
            QStringLiteral("DÜZCE"),         QStringLiteral("EDIRNE"),    QStringLiteral("ELAZIG"),
            QStringLiteral("ERZINCAN"),      QStringLiteral("ERZURUM"),   QStringLiteral("ESKISEHIR"),
            QStringLiteral("GAZIANTEP"),     QStringLiteral("GIRESUN"),   QStringLiteral("GIRNE"),
            QStringLiteral("GÜMÜSHANE"),     QStringLiteral("HAKKARI"),   QStringLiteral("HATAY"),
            QStringLiteral("IGDIR"),         QStringLiteral("ISPARTA"),   QStringLiteral("IZMIR"),
            QStringLiteral("KAHRAMANMARAS"), QStringLiteral("KARABÜK"),   QStringLiteral("KARAMAN"),
            QStringLiteral("KARS"),          QStringLiteral("KASTAMONU"), QStringLiteral("KAYSERI"),
            QStringLiteral("KILIS"),         QStringLiteral("KIRIKKALE"), QStringLiteral("KIRKLARELI"),
            QStringLiteral("KIRSEHIR"),      QStringLiteral("KKTC"),      QStringLiteral("KOCAELI"),
            QStringLiteral("KONYA"),         QStringLiteral("KÜTAHYA"),   QStringLiteral("LEFKOSA"),
            QStringLiteral("MAGOSA"),        QStringLiteral("MALATYA"),   QStringLiteral("MANISA"),
            QStringLiteral("MARDIN"),        QStringLiteral("MERSIN"),    QStringLiteral("MUGLA"),
            QStringLiteral("MUS"),           QStringLiteral("NEVSEHIR"),  QStringLiteral("NIGDE"),
            QStringLiteral("ORDU"),          QStringLiteral("OSMANIYE"),  QStringLiteral("RIZE"),
            QStringLiteral("SAKARYA"),       QStringLiteral("SAMSUN"),    QStringLiteral("SANLIURFA"),
            QStringLiteral("SIIRT"),         QStringLiteral("SINOP"),     QStringLiteral("SIRNAK"),
            QStringLiteral("SIVAS"),         QStringLiteral("TEKIRDAG"),  QStringLiteral("TOKAT"),
            QStringLiteral("TRABZON"),       QStringLiteral("TUNCELI"),   QStringLiteral("USAK"),
            QStringLiteral("VAN"),           QStringLiteral("YALOVA"),    QStringLiteral("YOZGAT"),
            QStringLiteral("YURTDISI"),      QStringLiteral("ZONGULDAK"), QString()};
}

}  // namespace nor::accounts
