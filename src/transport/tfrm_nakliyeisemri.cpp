/*
 * Provides the entry window for transport work orders on top of the company record window. The
 * entry pages are derived from the columns of WorkOrderBook, so the table description decides
 * which boxes appear and where. Three buttons fill parts of the order from an account card: they
 * share chooseAccount, which checks the lock and gets the card, and then write their own columns
 * through edit(). New orders receive a number made from the date and the length of the loaded
 * list.
 */
#include "tfrm_nakliyeisemri.h"

#include "accountpicker.h"
#include "dataset.h"
#include "intljobbook.h"
#include "tfrm_nakliye.h"
#include "windowcommand.h"
#include "workorderbook.h"

namespace nor::transport {

using columns::RecordValues;

// The grid layout file named here belongs to this window alone among the four; the other
// definitions leave that field at its default.
shell::ModuleWindowDefinition Tfrm_nakliyeisemri::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = IntlJobBook::kModule;
    d.windowKey = QStringLiteral("nakliyeisemri");
    d.caption = QStringLiteral("Nakliye İşemri");
    d.gridLayoutFile = QStringLiteral("NAKLIYEISEMRITABLOAYAR.ini");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    return d;
}

Tfrm_nakliyeisemri::Tfrm_nakliyeisemri(shell::Session& session, Messages& messages, QWidget* parent)
    : CompanyRecordWindow(session, messages, windowDefinition(), WorkOrderBook::records(),
                          QStringLiteral("AUTOINCNAKLIYEISEMRI"), parent)
{
    setObjectName(kWindowClass);
    QStringList general, trucks;
    // The boxes follow the order of the table's columns, so moving a column in WorkOrderBook moves
    // its box too.
    for (const columns::TableColumn& c : WorkOrderBook::records().columns()) {
        // These columns get no box on either page. Built once and reused, as the list is static.
        static const QStringList hidden = {QStringLiteral("SIRKETKODU"), QStringLiteral("KULLANICI"),
                                           QStringLiteral("KAYITTARIHI"), QStringLiteral("DEGISTIRMETARIHI")};
        if (hidden.contains(c.name)) continue;
        // A trailing digit alone sends a column to the container page: a column called ADRES2
        // would land there, ADRES on the general one. The name must not be empty, because back()
        // needs a last character.
        const bool truck = c.name.back().isDigit();
        (truck ? trucks : general) << c.name;
    }
    buildPages({{QStringLiteral(" Genel Bilgiler"), general}, {QStringLiteral(" Konteynerlar"), trucks}},
               {{QStringLiteral("FIRMAADI"), QStringLiteral("btn_musteri"), QStringLiteral("Müşteri Ara"),
                 [this] { return pickCustomerClick(); }},
                {QStringLiteral("ALICI"), QStringLiteral("btn_alici"), QStringLiteral("Alıcı Ara"),
                 [this] { return pickReceiverClick(); }},
                {QStringLiteral("GUMRUKCUFIRMA"), QStringLiteral("btn_gumrukcu"), QStringLiteral("Gümrükcü Ara"),
                 [this] { return pickBrokerClick(); }}});
    // The work orders' report is the orders' print.
    shell::addWindowCommand(this, menuBar, QStringLiteral("Nak. İşemri Raporları"), QKeySequence(), [this] {
        YazdirClick();
    })->setObjectName(QStringLiteral("NakIsemriRaporlari1"));
}

// The argument is ignored: new and changed orders need the same columns.
QList<RequiredColumn> Tfrm_nakliyeisemri::required(bool) const
{
    return WorkOrderBook::required();
}

// Sets the order number of a new record; the other columns are left as they came.
void Tfrm_nakliyeisemri::newValues(RecordValues& row)
{
    // The count is that of the rows loaded in the list. With 12 rows open, number() receives
    // today's date and 12; with a closed dataset it receives 0.
    row.set(QStringLiteral("ISEMRINO"),
            WorkOrderBook::number(QDate::currentDate(), dataset().isOpen() ? dataset().rowCount() : 0));
}

QString Tfrm_nakliyeisemri::copyMessage() const
{
    return WorkOrderBook::kCopied;
}

// Common entry to the three pick buttons. An empty result covers both a locked record and a
// dismissed picker, so the callers need a single test before they edit.
std::optional<PickedParty> Tfrm_nakliyeisemri::chooseAccount(const QString& caption)
{
    if (isRecordLocked()) return std::nullopt;
    // A callback set by the caller takes the place of the dialog and receives the caption, so it
    // can tell which party is wanted.
    if (pickAccount) return pickAccount(caption);
    accounts::AccountPickRequest request;
    request.caption = caption;
    const std::optional<accounts::AccountPick> card = accounts::pickAccount(m_session, messages(), this, request);
    if (!card) return std::nullopt;
    return PickedParty{card->carikod, card->firmaAdi, card->row};
}

// Overwrites name, code, both addresses and the contact from the card, including values typed
// before.
bool Tfrm_nakliyeisemri::pickCustomerClick()
{
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("M Ü Ş T E R İ"));
    if (!p) return false;
    return edit([&](RecordValues& r) {
        const auto card = [&](const char* c) { return p->card.text(QString::fromLatin1(c)).trimmed(); };
        // Street, district and city are joined by blanks: "Liman 5", "Konak" and "İzmir" give
        // "Liman 5 Konak İzmir". An empty part still brings its separator, so the blanks around it
        // remain.
        const QString address = QStringList{card("ADRES"), card("ILCE"), card("IL")}.join(QLatin1Char(' '));
        r.set(QStringLiteral("FIRMAADI"), p->title);
        r.set(QStringLiteral("CARIKOD"), p->code);
        r.set(QStringLiteral("FIRMAADRESI"), address);
        // The invoice address starts out equal to the company address and has its own column, so
        // it can be changed afterwards.
        r.set(QStringLiteral("FATURAADRESI"), address);
        r.set(QStringLiteral("FIRMAYETKLISI"), card("ILGILI"));
    });
}

// Takes just the title; unlike the customer, the receiver's account code is not kept in the order.
bool Tfrm_nakliyeisemri::pickReceiverClick()
{
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("ALICI"));
    if (!p) return false;
    return edit([&](RecordValues& r) { r.set(QStringLiteral("ALICI"), p->title); });
}

// Takes title and telephone together, so that a new broker does not keep the previous one's
// number.
bool Tfrm_nakliyeisemri::pickBrokerClick()
{
    const std::optional<PickedParty> p = chooseAccount(QStringLiteral("GÜMRÜKCÜ"));
    if (!p) return false;
    return edit([&](RecordValues& r) {
        r.set(QStringLiteral("GUMRUKCUFIRMA"), p->title);
        r.set(QStringLiteral("GUMRUKCUFIRMATEL"), p->card.text(QStringLiteral("TEL1")).trimmed());
    });
}

}  // namespace nor::transport
