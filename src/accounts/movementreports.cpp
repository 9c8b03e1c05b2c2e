#include "movementreports.h"

#include "accountbalance.h"
#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "rights.h"
#include "sqltext.h"
#include "unitofwork.h"

namespace nor::accounts {

const QString MovementReports::kNoIndex = QStringLiteral("İndex Secin");
const QString MovementReports::kIndexRequired = QStringLiteral("Öncelikle İndex Secmelisiniz");
const QString MovementReports::kStartDateRequired =
    QStringLiteral("Bu Raporu Almak İçin İşlem Tarihinin İlkine Başlangıc Tarihini Girmeniz Gerekmekte");
const QString MovementReports::kCurrencyRequired = QStringLiteral("Para Birimi Boş Olamaz");
const QString MovementReports::kCurrencyDefault = QStringLiteral("PARA BİRİMİ");
const QString MovementReports::kRoundingQuestion = QStringLiteral("Kusuratları Düzeltmek İstiyormusunuz ? ");
const QString MovementReports::kRoundingDone = QStringLiteral("Tüm Kayıtlarda Kusurat Düzeltildi.");
const QString MovementReports::kCurrencyQuestion =
    QStringLiteral("Secili Kartların Para Birimini Değiştirmek İstiyor musunuz ? ");

/// The report's criteria as " and …" parts of bound values.
struct MovementReports::Condition : shell::SqlConditions {
    void amount(const QString& column, const char* op, const QString& typed)
    {
        if (!compareNumber(column, op, typed)) throw CriteriaError(QStringLiteral("Geçersiz tutar: %1").arg(typed));
    }
};

namespace {

const QString kSelect = QStringLiteral("select * from cari_hareket where sirketkodu = :sirketkodu");

QString havingClause(GroupedReport r, bool positiveOnly)
{
    if (!positiveOnly) return {};
    // Sums of doubles leave residues below a kuruş; a group counts as zero, or
    // as positive, by whole kuruş.
    switch (r) {
        case GroupedReport::BorcAlacakListesi:
        case GroupedReport::IslemCinsineGore:
        case GroupedReport::IslemTarihineGore:
            return QStringLiteral(" having (sum(borc) - sum(alacak)) >= 0.005");
        default:
            return QStringLiteral(" having abs(sum(borc) - sum(alacak)) >= 0.005");
    }
}

const QString kSums =
    QStringLiteral("count(*) ADET, sum(borc) TOPLAM_BORC, sum(alacak) TOPLAM_ALACAK, sum(borc) - sum(alacak) BAKIYE");

}  // namespace

MovementReports::MovementReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_ctx(std::move(ctx))
{
    m_params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));
    m_list = {kSelect, m_params};
}

QStringList MovementReports::orderWords()
{
    return {QStringLiteral("Kayitno"),          QStringLiteral("Carikod"),      QStringLiteral("Cariunvan"),
            QStringLiteral("Evrakno"),          QStringLiteral("Islemtarihi"),  QStringLiteral("Islemturu"),
            QStringLiteral("Aciklama"),         QStringLiteral("Borc"),         QStringLiteral("Alacak"),
            QStringLiteral("Vadetarihi"),       QStringLiteral("Ozelkod1"),     QStringLiteral("Ozelkod2"),
            QStringLiteral("Ekaciklama"),       QStringLiteral("Evrakdurumu"),  QStringLiteral("Kullanici"),
            QStringLiteral("Degistirmetarihi"), QStringLiteral("Evrakkayitno"), QStringLiteral("Evrakcinsi"),
            QStringLiteral("Sirketkodu")};
}

QStringList MovementReports::kindWords()
{
    return {QStringLiteral("Fatura"), QStringLiteral("Çek"),       QStringLiteral("Senet"), QStringLiteral("Havale"),
            QStringLiteral("Nakit"),  QStringLiteral("C.Hareket"), QStringLiteral("DEVİR"), QStringLiteral("VİRMAN")};
}

QString MovementReports::amountText(double value)
{
    return toKurus(value) == 0 ? QStringLiteral("0") : displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

StatementList MovementReports::listele(const MovementCriteria& c)
{
    Condition k;
    k.compare(QStringLiteral("evrakno"), ">=", c.evrakno1);
    k.compare(QStringLiteral("evrakno"), "<=", c.evrakno2);
    k.compare(QStringLiteral("carikod"), ">=", c.carikod1);
    k.compare(QStringLiteral("carikod"), "<=", c.carikod2);
    k.compare(QStringLiteral("cariunvan"), "=", c.cariunvan);
    k.compare(QStringLiteral("islemturu"), "=", c.islemturu);
    if (!c.aciklama.isEmpty()) {
        if (c.aciklamaContains)
            k.text += QStringLiteral(" and aciklama like %1 escape '\\'")
                          .arg(k.bind(shell::likePattern(c.aciklama, shell::Match::Contains)));
        else
            k.compare(QStringLiteral("aciklama"), "=", c.aciklama);
    }
    k.compare(QStringLiteral("parabirimi"), "=", c.parabirimi);
    k.compare(QStringLiteral("vadetarihi"), ">=", c.vadetarihi1);
    k.compare(QStringLiteral("vadetarihi"), "<=", c.vadetarihi2);
    k.compare(QStringLiteral("ozelkod1"), "=", c.ozelkod1);
    k.compare(QStringLiteral("ozelkod2"), "=", c.ozelkod2);
    k.compare(QStringLiteral("evrakcinsi"), "=", c.kaynak);
    k.compare(QStringLiteral("kullanici"), "=", c.kullanici);
    k.compare(QStringLiteral("ekaciklama"), "=", c.ekaciklama);
    k.compare(QStringLiteral("evrakdurumu"), "=", c.evrakdurumu);
    k.compare(QStringLiteral("satistemsilcisi"), "=", c.satistemsilcisi);
    k.compare(QStringLiteral("degistirmetarihi"), ">=", c.degistirmetarihi1);
    k.compare(QStringLiteral("degistirmetarihi"), "<=", c.degistirmetarihi2);
    k.amount(QStringLiteral("borc"), ">=", c.borc1);
    k.amount(QStringLiteral("borc"), "<=", c.borc2);
    k.amount(QStringLiteral("alacak"), ">=", c.alacak1);
    k.amount(QStringLiteral("alacak"), "<=", c.alacak2);
    k.amount(QStringLiteral("bakiye"), ">=", c.bakiye1);
    k.amount(QStringLiteral("bakiye"), "<=", c.bakiye2);
    k.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu));

    // Brought forward: every criterion so far, before the start date.
    {
        QString before = k.text;
        QVariantHash params = k.params;
        if (c.islemtarihi1.isValid()) {
            before += QStringLiteral(" and islemtarihi < :oncekitarih");
            params.insert(QStringLiteral("oncekitarih"), QDateTime(c.islemtarihi1, QTime(0, 0)));
        }
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select sum(borc), sum(alacak), count(*) from cari_hareket where sirketkodu = "
                                 ":sirketkodu") +
                  before);
        q.bindAll(params);
        q.execute();
        m_previous = BalanceFigures{};
        if (q.next()) {
            m_previous.borc = q.value(0).toDouble();
            m_previous.alacak = q.value(1).toDouble();
            m_previous.rowCount = q.value(2).toLongLong();
        }
        m_previous.currency = c.parabirimi;
    }

    k.compare(QStringLiteral("islemtarihi"), ">=", c.islemtarihi1);
    k.compare(QStringLiteral("islemtarihi"), "<=", c.islemtarihi2);
    const QStringList words = kindWords();
    QStringList ticked;
    for (const QString& w : words)
        if (c.kinds.contains(w)) ticked << k.bind(w);
    // The ticks form one group: a row qualifies by every criterion above and one of the kinds.
    if (!ticked.isEmpty()) k.text += QStringLiteral(" and islemturu in (%1)").arg(ticked.join(QStringLiteral(", ")));

    QString order;
    for (const QString& w : orderWords())
        if (c.order.compare(w, Qt::CaseInsensitive) == 0)
            order = QStringLiteral(" order by cari_hareket.") + w.toUpper();

    m_criteria = c;
    m_condition = k.text;
    m_params = k.params;
    m_list = {kSelect + m_condition + order, m_params};
    return m_list;
}

BalanceFigures MovementReports::totals()
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select sum(borc), sum(alacak), count(*) from cari_hareket where sirketkodu = :sirketkodu") +
        m_condition);
    q.bindAll(m_params);
    q.execute();
    BalanceFigures f;
    f.currency = m_criteria.parabirimi;
    if (q.next()) {
        f.borc = q.value(0).toDouble();
        f.alacak = q.value(1).toDouble();
        f.rowCount = q.value(2).toLongLong();
    }
    return f;
}

BalanceFigures MovementReports::runningTotals()
{
    BalanceFigures t = totals();
    t.borc += m_previous.borc;
    t.alacak += m_previous.alacak;
    t.rowCount += m_previous.rowCount;
    return t;
}

BroughtForward MovementReports::broughtForwardTexts() const
{
    return {m_criteria.islemtarihi1, amountText(m_previous.borc), amountText(m_previous.alacak),
            amountText(m_previous.bakiye())};
}

StatementList MovementReports::grouped(GroupedReport r, bool positiveOnly) const
{
    QString head;
    QString group;
    QString order;
    switch (r) {
        case GroupedReport::BorcAlacakListesi:
            head = group = order = QStringLiteral("cariunvan");
            break;
        case GroupedReport::IslemCinsineGore:
            head = group = order = QStringLiteral("islemturu");
            break;
        case GroupedReport::IslemTarihineGore:
            head = group = order = QStringLiteral("islemtarihi");
            break;
        case GroupedReport::ParaBirimineGore:
            head = group = order = QStringLiteral("parabirimi");
            break;
        case GroupedReport::OzelKod1Gore:
            head = group = order = QStringLiteral("ozelkod1");
            break;
        case GroupedReport::OzelKod2Gore:
            head = group = order = QStringLiteral("ozelkod2");
            break;
        case GroupedReport::OzelKod2BorcAlacak:
            head = QStringLiteral("cariunvan ACIKLAMA, ozelkod2 OZELKOD2");
            group = QStringLiteral("cariunvan, ozelkod2");
            order = QStringLiteral("cariunvan");
            break;
        case GroupedReport::IslemTarihiVeCinsi:
            head = QStringLiteral("islemtarihi ACIKLAMA, cariunvan CARIUNVAN, islemturu ISLEMCINSI");
            group = QStringLiteral("cariunvan, islemtarihi, islemturu");
            order = QStringLiteral("islemtarihi");
            break;
    }
    if (!head.contains(QLatin1String("ACIKLAMA"))) head += QStringLiteral(" ACIKLAMA");
    return {QStringLiteral("select ") + head + QStringLiteral(", ") + kSums +
                QStringLiteral(" from cari_hareket where sirketkodu = :sirketkodu") + m_condition +
                QStringLiteral(" group by ") + group + havingClause(r, positiveOnly) + QStringLiteral(" order by ") +
                order,
            m_params};
}

QString MovementReports::groupedLayout(GroupedReport r)
{
    switch (r) {
        case GroupedReport::OzelKod2BorcAlacak:
            return QStringLiteral("carihareket4.frf");
        case GroupedReport::IslemTarihiVeCinsi:
            return QStringLiteral("carihareket5.frf");
        default:
            return QStringLiteral("carihareket.frf");
    }
}

std::optional<StatementList> MovementReports::indexReport() const
{
    QString column;
    for (const QString& w : orderWords())
        if (m_criteria.order.compare(w, Qt::CaseInsensitive) == 0) column = w.toUpper();
    if (column.isEmpty()) return std::nullopt;
    return StatementList{QStringLiteral("select ") + column +
                             QStringLiteral(" ACIKLAMA, count(*) ADET, sum(BORC) BORC, sum(ALACAK) ALACAK, "
                                            "sum(BAKIYE) BAKIYE from CARI_HAREKET where sirketkodu = :sirketkodu") +
                             m_condition + QStringLiteral(" group by ") + column,
                         m_params};
}

StatementList MovementReports::selected(const QList<qint64>& keys) const
{
    QVariantHash params{{QStringLiteral("sirketkodu"), shell::sqlValue(m_ctx.aktifsirketkodu)}};
    QStringList names;
    for (qint64 k : keys) {
        const QString n = QStringLiteral("k%1").arg(names.size());
        params.insert(n, k);
        names << QLatin1Char(':') + n;
    }
    if (names.isEmpty()) names << QStringLiteral("null");
    return {kSelect + QStringLiteral(" and kayitno in (") + names.join(QStringLiteral(", ")) +
                QStringLiteral(") order by cari_hareket.ISLEMTARIHI"),
            params};
}

bool MovementReports::mayChangeLedger()
{
    return shell::RightsService(m_db, m_tr).load(m_ctx, QStringLiteral("cari hareket")).has(shell::Right::DEGISTIRME);
}

MaintenanceResult MovementReports::refresh(const QList<AccountRef>& accounts, int rows)
{
    AccountBalance balance(m_db, m_tr);
    for (const AccountRef& a : accounts) balance.bakiye_hesabi(BalanceRequest(a));
    return {false, rows, accounts};
}

MaintenanceResult MovementReports::fixRounding()
{
    if (!mayChangeLedger()) return {true, 0, {}};
    UnitOfWork unit(m_tr);
    Query read(m_db, m_tr);
    read.prepare(QStringLiteral("select kayitno, carikod, borc, alacak from cari_hareket where sirketkodu = :s"));
    read.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
    read.execute();
    struct Change {
        qint64 key;
        QVariant borc, alacak;
    };
    QList<Change> changes;
    QList<AccountRef> accounts;
    const auto rounded = [](const QVariant& v, bool* changed) -> QVariant {
        if (v.isNull()) return v;
        const double r = roundHalfAway(v.toDouble(), 2);
        if (r != v.toDouble()) *changed = true;
        return r;
    };
    while (read.next()) {
        bool changed = false;
        Change c{read.value(0).toLongLong(), rounded(read.value(2), &changed), rounded(read.value(3), &changed)};
        if (!changed) continue;
        changes << c;
        const AccountRef a{m_ctx.aktifsirketkodu, read.value(1).toString()};
        if (!accounts.contains(a)) accounts << a;
    }
    read.close();
    Query write(m_db, m_tr);
    write.prepare(
        QStringLiteral("update cari_hareket set borc = :b, alacak = :a where kayitno = :k and sirketkodu = :s"));
    for (const Change& c : changes) {
        write.bind(QStringLiteral("b"), c.borc);
        write.bind(QStringLiteral("a"), c.alacak);
        write.bind(QStringLiteral("k"), c.key);
        write.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        write.execute();
    }
    MaintenanceResult result = refresh(accounts, static_cast<int>(changes.size()));
    unit.commit();
    return result;
}

MaintenanceResult MovementReports::changeCurrency(const QList<qint64>& keys, const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c == kCurrencyDefault) throw CriteriaError(kCurrencyRequired);
    if (!mayChangeLedger()) return {true, 0, {}};
    UnitOfWork unit(m_tr);
    QList<AccountRef> accounts;
    Query read(m_db, m_tr);
    read.prepare(QStringLiteral("select carikod from cari_hareket where kayitno = :k and sirketkodu = :s"));
    Query write(m_db, m_tr);
    write.prepare(QStringLiteral("update cari_hareket set parabirimi = :p where kayitno = :k and sirketkodu = :s"));
    int rows = 0;
    for (qint64 k : keys) {
        read.bind(QStringLiteral("k"), k);
        read.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        read.execute();
        if (read.next()) {
            const AccountRef a{m_ctx.aktifsirketkodu, read.value(0).toString()};
            if (!accounts.contains(a)) accounts << a;
        }
        read.close();
        write.bind(QStringLiteral("p"), shell::sqlValue(c));
        write.bind(QStringLiteral("k"), k);
        write.bind(QStringLiteral("s"), shell::sqlValue(m_ctx.aktifsirketkodu));
        write.execute();
        rows += static_cast<int>(write.rowsAffected());
    }
    MaintenanceResult result = refresh(accounts, rows);
    unit.commit();
    return result;
}

std::optional<SourceDocument> MovementReports::sourceDocument(const QString& evrakcinsi, qint64 evrakkayitno)
{
    static const QList<std::pair<QString, std::pair<QString, QString>>> kinds = {
        {QStringLiteral("IRSLY"), {QStringLiteral("Tfrm_irsaliye"), QStringLiteral("irsaliye")}},
        {QStringLiteral("FTR"), {QStringLiteral("Tfrm_fatura"), QStringLiteral("fatura")}},
        {QStringLiteral("KASA"), {QStringLiteral("Tfrm_kasa"), QStringLiteral("kasa")}},
        {QStringLiteral("CEK"), {QStringLiteral("Tfrm_cekler"), QStringLiteral("cekler")}},
        {QStringLiteral("SNT"), {QStringLiteral("Tfrm_senetler"), QStringLiteral("senetler")}},
        {QStringLiteral("BANKA"), {QStringLiteral("Tfrm_banka"), QStringLiteral("banka")}},
    };
    for (const auto& [code, target] : kinds)
        if (code == evrakcinsi) return SourceDocument{target.first, target.second, evrakkayitno};
    return std::nullopt;
}

}  // namespace nor::accounts
