#pragma once

#include "pickerdefinition.h"
#include "tablerecords.h"

#include <QString>

#include <optional>

class QWidget;

namespace nor {
class Messages;
}
namespace nor::shell {
struct Session;
}

namespace nor::personnel {

/// The personnel card the picker chose.
struct PersonnelPick {
    qint64 key = 0;              ///< `KAYITNO`, what kayitsec hands back
    columns::RecordValues card;  ///< every column of the card
};

/// "Personel  Ara" over the company's personnel cards (`EKBILGI`), in key
/// order; searched on a chosen text column from its beginning, or anywhere
/// with "İçindeki Kelimeyi Ara".
[[nodiscard]] shell::PickerDefinition personnelPickerDefinition();

/// The personnel picker (`Tfrm_personel_ara`) with another caption when
/// given; none when the user chose nothing or accepted an empty list.
std::optional<PersonnelPick> pickPersonnel(shell::Session& session, Messages& messages, QWidget* parent,
                                           const QString& title = {});

/// "İnsan Kaynakları (İK) Kayıt Arama" over the company's job applications.
[[nodiscard]] shell::PickerDefinition applicantPickerDefinition();
/// The applicant picker (`Tfrm_insankaynaklari_ara`): the chosen
/// application's key; none when nothing was chosen.
std::optional<qint64> pickApplicant(shell::Session& session, Messages& messages, QWidget* parent);

}  // namespace nor::personnel
