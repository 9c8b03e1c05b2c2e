#pragma once

#include "tablerecords.h"

namespace nor::messaging {

/// @brief `GOREVLER`, the company's tasks: one column list for every writer
/// (the quick task, the task form and its import). Key `KAYITNO` from
/// `AUTOINCGOREVLER`.
[[nodiscard]] const columns::TableRecords& taskRecords();

/// The fixed vocabularies of the task columns.
namespace taskvalues {
inline const QString kWaiting = QStringLiteral("BEKLEMEDE");
inline const QString kNotDone = QStringLiteral("YAPILMADI");
inline const QString kNormal = QStringLiteral("NORMAL");
inline const QString kExisting = QStringLiteral("ESKİ");
inline const QString kNew = QStringLiteral("YENİ");
[[nodiscard]] QStringList importance();  ///< "DÜŞÜK" … "ACİL"
}  // namespace taskvalues

}  // namespace nor::messaging
