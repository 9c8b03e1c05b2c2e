/*
 * Lets a user list, edit, copy and look up the CMR notes of a company, optionally narrowed to one
 * position. The constructor hands the CmrNotes record description and the page plan to the base
 * window, which drives the record cycle and calls back through the overrides for required columns,
 * list filter and messages. CmrNotes holds the note rules, so the methods here mostly decide when
 * a picker may run and where its result goes. The record lock splits the two pickers: taking a job
 * needs an unlocked record, finding another note needs a locked one.
 */
#include "tfrm_nakliyeintcmr.h"

#include "cmrnotes.h"
#include "intljobbook.h"
#include "jobpicker.h"
#include "pickerwindow.h"

namespace nor::transport {

using columns::RecordValues;

// Static because the constructor calls it while building its base class, before any member of this
// window exists.
shell::ModuleWindowDefinition Tfrm_nakliyeintcmr::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    // The carnet and work order windows use the same module key, so windowKey is what tells the
    // three apart.
    d.moduleKey = IntlJobBook::kModule;
    d.windowKey = QStringLiteral("nakliyeintcmr");
    d.caption = QStringLiteral(".:: Nakliye CMR ::.");
    d.texts.saveWhileLocked = QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
    return d;
}

Tfrm_nakliyeintcmr::Tfrm_nakliyeintcmr(shell::Session& session, Messages& messages, QWidget* parent)
    : CompanyRecordWindow(session, messages, windowDefinition(), CmrNotes::records(),
                          QStringLiteral("AUTOINCNAKLIYECMR"), parent)
{
    setObjectName(kWindowClass);
    // The pages, the button and the text boxes are tied together by column name. A name changed in
    // one list must be changed in the others and in the tooltip table below, or the lookup there
    // finds no box.
    buildPages({{QStringLiteral("Genel Bilgiler"),
                 {QStringLiteral("POZISYONNO"), QStringLiteral("GONDEREN"), QStringLiteral("ALACAKOLAN"),
                  QStringLiteral("TESLIMALINDIGIYER"), QStringLiteral("TESLIMALINDIGIYER2"),
                  QStringLiteral("EKLIBELGELER"), QStringLiteral("IKINCITASIYICIFIRMA"),
                  QStringLiteral("TASIYICININMUZAHADESI"), QStringLiteral("GONDERENTALIMATI"),
                  QStringLiteral("OZELSARTLAR"), QStringLiteral("TANZIMYERI"), QStringLiteral("TANZIMTARIHI")}},
                {QStringLiteral("Aciklama"), {QStringLiteral("GENISACIKLAMA")}}},
               {{QStringLiteral("POZISYONNO"), QStringLiteral("btn_pozisyon"), QStringLiteral("Pozisyon Seç"),
                 [this] { return pickPositionClick(); }}},
               {QStringLiteral("GONDEREN"), QStringLiteral("ALACAKOLAN"), QStringLiteral("TESLIMALINDIGIYER"),
                QStringLiteral("TESLIMALINDIGIYER2"), QStringLiteral("EKLIBELGELER"),
                QStringLiteral("IKINCITASIYICIFIRMA"), QStringLiteral("TASIYICININMUZAHADESI"),
                QStringLiteral("GONDERENTALIMATI"), QStringLiteral("OZELSARTLAR"), QStringLiteral("TANZIMYERI")});
    // The boxes carry the consignment note's own box titles.
    const QList<std::pair<const char*, const char*>> hints = {
        {"GONDEREN",
         "Sender (name, address, country)  / Expedietur (nom, adresse, pays)\nGönderen (İsim, Adres, "
         "Memleket)"},
        {"ALACAKOLAN",
         "Consignee (name, address, country) / Destinataire (nom, adresse, pays)\nAlıcı (İsim, Adres, "
         "Memleket)"},
        {"TESLIMALINDIGIYER",
         "Place and date of taking over the goods / Lieu et date de la prise en charge\nMalın "
         "Teslim Alındığı Yer ve Tarih"},
        {"TESLIMALINDIGIYER2",
         "Place designated for delivery / Lieu prévu pour la livraison\nMalın Teslim "
         "Edileceği Yer"},
        {"EKLIBELGELER", "Documents attached / Documents annexés\nEkli Belgeler"},
        {"IKINCITASIYICIFIRMA", "Successive carriers / Transporteurs successifs\nBirbirini İzleyen Taşıyıcılar"},
        {"TASIYICININMUZAHADESI",
         "Carrier's reservations and observations / Réserves et observations du "
         "transporteur\nTaşıyıcının Çekince ve Gözlemleri"},
        {"GONDERENTALIMATI", "Sender's instructions / Instructions de l'expéditeur\nGönderenin Talimatları"},
        {"OZELSARTLAR", "Special agreements / Conventions particulières\nÖzel Anlaşmalar"},
        {"TANZIMYERI", "Established in / Etablie à\nTanzim Yeri"}};
    // Column names are plain ASCII, so fromLatin1 is enough for them, while the hints hold Turkish
    // and French letters and need fromUtf8. A column without an editor is passed over.
    for (const auto& [column, hint] : hints)
        if (QWidget* box = editor(QString::fromLatin1(column))) box->setToolTip(QString::fromUtf8(hint));
}

QList<RequiredColumn> Tfrm_nakliyeintcmr::required(bool isNew) const
{
    return CmrNotes::required(isNew);
}

// Reads the position at the moment of the call, so it has to be set before the list is loaded. No
// value means no restriction by position.
std::optional<std::pair<QString, QString>> Tfrm_nakliyeintcmr::listFilter() const
{
    // A position of blanks counts as none, and outer blanks are dropped from a real one: "  "
    // gives no filter, " 15 " filters POZISYONNO on "15".
    if (nakliyeintcmr_pozisyonno.trimmed().isEmpty()) return std::nullopt;
    return std::pair{QStringLiteral("POZISYONNO"), nakliyeintcmr_pozisyonno.trimmed()};
}

QString Tfrm_nakliyeintcmr::copyMessage() const
{
    return CmrNotes::kCopied;
}

// Returns false when the record is locked or nothing was chosen; otherwise the result is whatever
// edit() reports.
bool Tfrm_nakliyeintcmr::pickPositionClick()
{
    if (isRecordLocked()) return false;
    // The namespace is spelled out because the member pickJob hides the free function of the same
    // name. A callback set by the caller replaces the picker dialog altogether.
    const std::optional<shell::PickedRow> job = pickJob ? pickJob() : transport::pickJob(m_session, messages(), this);
    if (!job) return false;
    return edit([&](RecordValues& r) { CmrNotes::takeJob(r, *job); });
}

// Moving to another note while one is being edited would abandon the entry, so the search runs
// just on a locked record.
bool Tfrm_nakliyeintcmr::findRecord()
{
    if (!isRecordLocked()) return false;
    std::optional<qint64> key;
    if (pickNote) {
        key = pickNote();
    } else {
        shell::PickerWindow picker(m_session, messages(), CmrNotes::pickerDefinition(), this);
        picker.setObjectName(QStringLiteral("Tfrm_nakliyeintcmrara"));
        // A dismissed picker leaves key empty, which the test below treats as "nothing chosen".
        // The test is on the optional and not on its number, so a key of 0 would still go to
        // showRecord.
        if (const auto row = picker.pick()) key = row->integer(QStringLiteral("KAYITNO"));
    }
    if (!key) return false;
    return showRecord(*key);
}

}  // namespace nor::transport
