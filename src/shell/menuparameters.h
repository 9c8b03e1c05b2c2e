#pragma once

#include "frameparameters.h"

#include <QString>
#include <QStringList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::shell {

/// The main menu's 35 window parameters: the "menu" rows of
/// FORMPAREMETRELERI (company "SISTEM"), read by position. Each position
/// keeps both its value and its description; the accessors below read the
/// one the position means.
class MenuParameters {
public:
    static constexpr int kCount = 35;

    MenuParameters();
    /// The 35 rows a new database starts with (labels without their position).
    [[nodiscard]] static QList<ParameterDef> defaults();
    /// Reads the rows; positions without a row stay empty. Positions 31, 33
    /// and 34 read "H" when empty.
    static MenuParameters load(Database& db, Transaction& tr);

    /// Rows found (0: the parameters were deleted).
    [[nodiscard]] int rowCount() const { return m_rows; }
    /// PARAMETREDEGERI of position n (1-based).
    [[nodiscard]] QString value(int n) const;
    /// ACIKLAMA of position n (1-based).
    [[nodiscard]] QString description(int n) const;
    void set(int n, const QString& value, const QString& description = {});

    /// Empty, "1", "0", "E", "H" and the default rows' hint text mean "none"
    /// for the texts of positions 7, 22 and 29.
    [[nodiscard]] static bool meansNone(const QString& text);

    [[nodiscard]] bool maximise() const { return value(5) == QLatin1String("1"); }
    [[nodiscard]] bool backupOnExit() const { return value(6) == QLatin1String("E"); }
    /// The module key opened at start, empty for none.
    [[nodiscard]] QString startModule() const;
    [[nodiscard]] bool reminderTimer() const { return value(16) != QLatin1String("H"); }
    [[nodiscard]] bool showContract() const { return value(18) == QLatin1String("1"); }
    /// Whether windows take the captions of the login's language ("34-Faklı Dilde Çalış").
    [[nodiscard]] bool otherLanguage() const { return value(34) == QLatin1String("E"); }
    /// Object name of the sector button to show ("btn_nakliye"), empty for none.
    [[nodiscard]] QString sectorButton() const;
    /// The command the transport button runs, empty for none.
    [[nodiscard]] QString transportCommand() const;
    /// The file or web address opened at start, empty for none.
    [[nodiscard]] QString startAddress() const;
    [[nodiscard]] bool loadBackground() const;
    /// The welcome text shown at start, empty for none.
    [[nodiscard]] QString welcomeMessage() const;

private:
    QStringList m_values, m_descriptions;
    int m_rows = 0;
};

}  // namespace nor::shell
