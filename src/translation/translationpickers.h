#pragma once

#include "pickerwindow.h"
#include "translationstatus.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace nor::translation {

/// What "TERCÜMAN ARA" is: the translator cards, newest first.
[[nodiscard]] shell::PickerDefinition translatorPickerDefinition();
/// What "Tercüme Kayıt Arama" is: the translation jobs under the rights of
/// "tercume"; the customer's data and amounts shown only to those whose
/// rights show them (`CARIBILGIGOR`, `CARITUTARGOR`).
[[nodiscard]] shell::PickerDefinition translationJobPickerDefinition(
    const shell::Rights& rights = shell::Rights::full());

/// @brief "TERCÜMAN ARA": the translators who know a language, with the
/// read-only card of the current one and its three languages with their
/// fees. A double-click on a fee marks it for this choice (red); without a
/// mark the caller takes the card's fee of the job's language.
class Tfrm_tercuman_ara : public shell::PickerWindow {
    Q_OBJECT
public:
    Tfrm_tercuman_ara(shell::Session& session, Messages& messages, QString language, QWidget* parent = nullptr);
    ~Tfrm_tercuman_ara() override;

    /// Marks the n-th fee box (1 to 3) of the current translator.
    void markFee(int n);
    /// The fee marked since the picker opened; none without a mark.
    [[nodiscard]] std::optional<double> markedFee() const { return m_markedFee; }

    QLineEdit* fees[3] = {nullptr, nullptr, nullptr};  ///< `BILDIGIDILUCRETI1` to 3

protected:
    void openFirstList() override;
    void listChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDetail();

    QString m_language;
    QHash<QString, QLineEdit*> m_detail;
    std::optional<double> m_markedFee;
};

/// The translator chosen for a job's language; none when cancelled.
std::optional<ChosenTranslator> pickTranslator(shell::Session& session, Messages& messages, QWidget* parent,
                                               const QString& language);
/// A translation job's key; none when cancelled. `searchColumn` empty: the picker's own.
std::optional<qint64> pickTranslationJob(shell::Session& session, Messages& messages, QWidget* parent,
                                         const QString& searchColumn);

}  // namespace nor::translation
