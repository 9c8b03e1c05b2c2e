/*
 * Prepares what the order window hands on once an order exists: mail text, a prefilled task,
 * reminders, a monitoring note and the choices of the header boxes. The mail and the task both
 * start from accountCard, which looks the account up by code within the login's company, and both
 * still return a request when no card is found. The mail body wraps the memo built by mailMemo. Of
 * these commands only monitoringNote writes to the database, and it expects an order that already
 * has its key.
 */
#include "orderfollowups.h"

#include "displayformat.h"
#include "ledgerwindowlist.h"
#include "menuparameters.h"
#include "onlinemonitor.h"
#include "picklistfiles.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

namespace nor::orders {

const QString OrderFollowUps::kMailSubject = QStringLiteral("Siparis Bilgisi");
const QString OrderFollowUps::kDocumentWord = QStringLiteral("SİPARİŞ");

namespace {

QString amount(double v)
{
    return displayformat::formatNumber(v, QStringLiteral("#,##0.00"));
}

QString date(const QDateTime& d)
{
    // An unset date becomes empty text, so the memo keeps its label with nothing after it.
    return d.isValid() ? displayformat::formatDate(d.date()) : QString();
}

/// " - - … -" : 23 dashes, each after a blank.
QString dashes()
{
    return QStringLiteral(" -").repeated(23);
}

}  // namespace

OrderFollowUps::OrderFollowUps(Database& db, Transaction& tr, const shell::LoginContext& login)
    : m_db(db), m_tr(tr), m_login(login)
{}

std::optional<OrderAccountCard> OrderFollowUps::accountCard(const QString& carikod) const
{
    // A blank code ends here without a query, so an order without an account cannot pick up a card
    // stored with a blank code.
    if (carikod.trimmed().isEmpty()) return std::nullopt;
    Query q(m_db, m_tr);
    // The ordering decides which card wins when several share one code in the company; without it,
    // "first 1" could return any of them.
    q.prepare(
        QStringLiteral("select first 1 carikod, firma_adi, e_mail, yetkili1, il, ilce, tel1, cep_tel, adres "
                       "from firmalar where carikod = :c and sirketkodu = :s order by firma_kodu"));
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_login.aktifsirketkodu));
    q.execute();
    if (!q.next()) return std::nullopt;
    const auto text = [&q](int i) { return q.value(i).toString(); };
    // Values are taken by position, so the select list and the fields of OrderAccountCard must
    // stay in the same order: index 2 is e_mail and fills E_MAIL. Adding or moving a column means
    // changing both, and the indexes here.
    return OrderAccountCard{text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7), text(8)};
}

QStringList OrderFollowUps::mailMemo(const Order& order, const QString& priceFormat)
{
    const OrderHeader& h = order.header;
    // The header block is fixed in length: an empty field still gives its labelled line. The
    // blanks before each colon are part of the text and line the values up only roughly in a
    // proportional font.
    QStringList m{h.SIPARISTURU,
                  QStringLiteral(" "),
                  QStringLiteral("Siparis No       : ") + h.SIPARISNO,
                  QStringLiteral("Siparis Tarihi   : ") + date(h.SIPARISTARIHI),
                  QStringLiteral("Cari Unvan      : ") + h.CARIUNVAN,
                  QStringLiteral("Odeme Sekli     : ") + h.ODEMESEKLI,
                  QStringLiteral("Vade Tarihi     : ") + date(h.VADETARIHI),
                  QStringLiteral("Fatura Tarihi   : ") + date(h.FATURATARIHI),
                  QStringLiteral("Fatura No       : ") + h.FATURANO,
                  QStringLiteral("Aciklama        : ") + h.ACIKLAMA,
                  QStringLiteral("Ozel Kod        : ") + h.OZELKOD,
                  QStringLiteral("Konu            : ") + h.KONU,
                  dashes() + QStringLiteral("  "),
                  QStringLiteral("Urun Bilgleri"),
                  dashes() + QStringLiteral(" ")};
    const QString gap = QStringLiteral("     ");
    // Each order line becomes one text line of name, quantity, unit and unit price, separated by
    // five blanks. Quantities take the fixed two-decimal format of amount, so 2.5 is rendered with
    // two decimals, while the price follows the caller's format.
    for (const OrderLine& l : order.lines)
        m << l.STOKADI + gap + amount(l.MIKTAR) + gap + l.BIRIM + gap +
                 displayformat::formatNumber(l.BIRIMFIYATI, priceFormat);
    // The totals are copied from the header and not summed from the lines above, so the header
    // must be up to date before the memo is built. The five note fields follow, and empty ones
    // leave empty lines.
    m << QStringLiteral(" ") << dashes() + QStringLiteral(" ")
      << QStringLiteral("Toplam Tutar    : ") + amount(h.MALZEMETUTARI)
      << QStringLiteral("İskonto Tutarı  : ") + amount(h.ISKONTO2)
      << QStringLiteral("Kdv Tutarı      : ") + amount(h.KDVTUTARI)
      << QStringLiteral("Genel Toplam    : ") + amount(h.GENELTOPLAM) << dashes() << QStringLiteral(" ")
      << QStringLiteral("Notlar: ") << h.ACIKLAMA1 << h.ACIKLAMA2 << h.ACIKLAMA3 << h.ACIKLAMA4 << h.ACIKLAMA5
      << QStringLiteral(" ") << QStringLiteral("Bilgilerinize Sunarız.  ") << QStringLiteral(" ");
    return m;
}

shell::EmailWindowRequest OrderFollowUps::mail(const Order& order, const QString& priceFormat) const
{
    const OrderHeader& h = order.header;
    shell::EmailWindowRequest r;
    // Without a card the address box keeps its default, and the rest of the mail is still filled.
    if (const std::optional<OrderAccountCard> card = accountCard(h.CARIKOD)) r.Edit5 = card->E_MAIL.trimmed();
    r.Edit6 = kMailSubject;
    QStringList body{QStringLiteral("Sayın ") + h.CARIUNVAN, h.FIRMAYETKILISI, h.FIRMATEL, QStringLiteral(" ")};
    // Streaming a QStringList into another appends its entries one by one, so the memo lines
    // become body lines of their own before the join.
    body << mailMemo(order, priceFormat) << m_login.sirketunvani << m_login.sirketadresi;
    r.Memo2 = body.join(QLatin1Char('\n'));
    return r;
}

shell::TaskWindowRequest OrderFollowUps::task(const OrderHeader& header) const
{
    shell::TaskWindowRequest t;
    t.gorev_evrakturu = kDocumentWord;
    // The task refers to the order by its row key, not by the order number the user sees, so a key
    // of 125 is passed as the text "125".
    t.gorev_evrakno = QString::number(header.KAYITNO);
    // When no card is found the contact fields keep their defaults, including the account code and
    // title, even if the order's header holds them.
    if (const std::optional<OrderAccountCard> card = accountCard(header.CARIKOD)) {
        t.gorev_email = card->E_MAIL;
        t.gorev_yetkili = card->YETKILI1;
        t.gorev_il = card->IL;
        t.gorev_ilce = card->ILCE;
        t.gorev_tel = card->TEL1;
        t.gorev_ceptel = card->CEP_TEL;
        t.gorev_adres = card->ADRES;
        t.gorev_carikod = card->CARIKOD;
        t.gorev_cariunvan = card->FIRMA_ADI;
    }
    return t;
}

QStringList OrderFollowUps::workProgrammeWarnings(const QDate& today, const QString& module) const
{
    // Reminders are looked up by the user's title; a blank one returns an empty list before any
    // query is made.
    if (m_login.unvan.trimmed().isEmpty()) return {};
    return accounts::LedgerList(m_db, m_tr)
        .workProgrammeReminders(m_login.aktifsirketkodu, m_login.unvan, today, module);
}

QString OrderFollowUps::monitoringText(const OrderHeader& header)
{
    return header.CARIUNVAN + QStringLiteral(" Firmasının ") + header.SIPARISTURU + QStringLiteral(" Kaydedildi.");
}

bool OrderFollowUps::monitoringNote(const OrderHeader& header, const QDateTime& when)
{
    // An order that has not been stored has no positive key for the note to point to, so nothing
    // is recorded.
    if (header.KAYITNO <= 0) return false;
    // Parameter 33 is read again on each call, so a changed setting applies to the next save. Any
    // value other than exactly "E" means no note.
    if (shell::MenuParameters::load(m_db, m_tr).value(33) != QLatin1String("E")) return false;
    shell::OnlineMonitor::Entry entry{kDocumentWord,    header.KAYITNO,     header.CARIKOD,
                                      header.CARIUNVAN, header.SIPARISTURU, m_login.kullanici};
    entry.aciklama = monitoringText(header);
    shell::OnlineMonitor::record(m_db, m_tr, entry, when);
    // The commit comes after the record call and before the result, so true is returned only once
    // the note has been committed.
    m_tr.commitWrites();
    return true;
}

const QList<OrderPickList>& OrderFollowUps::pickLists()
{
    // Built on the first call and shared from then on, so the returned reference stays valid. A
    // list with empty braces has no built-in items: its box offers something only when its file
    // supplies it.
    static const QList<OrderPickList> lists{
        {QStringLiteral("SIPARISTURU.txt"),
         {QStringLiteral("ALIM SİPARİŞİ"), QStringLiteral("SATIŞ SİPARİŞİ"), QStringLiteral("SATIŞ TEKLİFİ"),
          QStringLiteral("ALIM TEKLİFİ")}},
        {QStringLiteral("TOZELKOD.txt"), {}},
        {QStringLiteral("VDAIRELERI.txt"), {}},
        {QStringLiteral("TSONUC.txt"),
         {QStringLiteral("Beklemede"), QStringLiteral("Tedarikte"), QStringLiteral("Olumlu"), QStringLiteral("Olumsuz"),
          QStringLiteral("İptal")}},
        {QStringLiteral("TACIKLAMA.txt"), {}},
        {QStringLiteral("TBASLIK.txt"), {QStringLiteral("SİPARİŞ"), QStringLiteral("TEKLİF")}},
        {QStringLiteral("ODEMESEKLI.txt"),
         {QStringLiteral("NAKIT"), QStringLiteral("ÇEK"), QStringLiteral("SENET"), QStringLiteral("ÇEK SENET"),
          QStringLiteral("HAVALE"), QStringLiteral("KREDI KARTI"), QStringLiteral("ACIK")}},
        {QStringLiteral("ILGILI.txt"), {}},
        {QStringLiteral("DEPOKODU.txt"), {}},
    };
    return lists;
}

QStringList OrderFollowUps::pickListItems(const QString& programFolder, const OrderPickList& list)
{
    return shell::picklists::items(programFolder, list.file, list.builtIn);
}

}  // namespace nor::orders
