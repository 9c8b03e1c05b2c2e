#pragma once

#include "companyrecords.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

namespace nor::transport {

/// @brief The CMR notes of international positions (`NAKLIYECMR`): their
/// columns, the save's check (a new note names its sender), the values a
/// note takes from a chosen job and the note picker.
class CmrNotes {
public:
    static const QString kNoSender;  ///< "Gönderen Boş Olamaz"
    static const QString kCopied;    ///< "Kaydın Kopyası Oluşturuldu Kaydete Basarak İşlemi Tamamlayınız"

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static CompanyRecords book(Database& db, const shell::LoginContext& ctx);
    [[nodiscard]] static QList<RequiredColumn> required(bool isNew);
    /// The position number, sender and receiver of a job row.
    static void takeJob(columns::RecordValues& note, const shell::PickedRow& job);
    /// ".:: CMR ARAMA ::." (`Tfrm_nakliyeintcmrara`): the company's notes,
    /// searched by a chosen column; the chosen note's key.
    [[nodiscard]] static shell::PickerDefinition pickerDefinition();
};

}  // namespace nor::transport
