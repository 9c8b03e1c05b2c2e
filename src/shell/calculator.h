#pragma once

#include <QString>

namespace nor::shell {

/// @brief A desk calculator: the four operations chained left to right,
/// "=" (repeating the last operation when pressed again), percent, square
/// root, reciprocal, sign change, corrections and a memory.
///
/// Every result is kept to 15 significant digits, so that decimal input
/// gives decimal answers (0,1 + 0,2 = 0,3). The display uses the Turkish
/// decimal comma. A division by zero, the root of a negative number or the
/// reciprocal of zero shows "Hata" until "C" or "CE".
class Calculator {
public:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    static const QString kError;  ///< "Hata"
    static constexpr int kMaxDigits = 15;

    void digit(int d);
    void decimalPoint();
    void setOperator(Op op);
    void equals();
    /// With "+" or "-" pending: that percent of the first number; with "×"
    /// or "÷": the number divided by 100.
    void percent();
    void squareRoot();
    void reciprocal();
    void negate();
    void backspace();
    void clearEntry();  ///< CE: the number being entered
    void clear();       ///< C: everything but the memory

    void memoryClear();
    void memoryRecall();
    void memoryStore();
    void memoryAdd();
    void memorySubtract();

    /// A key of the keyboard or of a test: digits, "," or ".", "+", "-",
    /// "*", "/", "=", "%", "@" (root), "r" (reciprocal), "n" (sign), "<"
    /// (backspace), "e" (CE), "c" (C). False for any other key.
    bool press(QChar key);
    /// press() for each key of the text; false when one was not a key.
    bool press(const QString& keys);

    [[nodiscard]] QString display() const;
    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] bool hasError() const { return m_error; }
    [[nodiscard]] bool hasMemory() const { return m_hasMemory; }

    /// A number as the display shows it: 15 significant digits, decimal comma.
    [[nodiscard]] static QString format(double value);

private:
    [[nodiscard]] static double apply(double left, Op op, double right, bool* ok);
    [[nodiscard]] static double tidy(double value);
    void show(double value);
    void fail();
    [[nodiscard]] double current() const;

    QString m_entry;          // digits being typed, '.' as decimal point
    bool m_entering = false;  // the display shows m_entry
    bool m_fresh = true;      // the display is a new operand, not a result
    double m_value = 0;       // what the display stands for when not entering
    double m_accumulator = 0;
    Op m_pending = Op::None;
    Op m_lastOp = Op::None;  // for a repeated "="
    double m_lastOperand = 0;
    double m_memory = 0;
    bool m_hasMemory = false;
    bool m_error = false;
};

}  // namespace nor::shell
