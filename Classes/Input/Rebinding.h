#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the Controls screen asks of the program's bindings, which live with the window (the
// game only ever sees its own keys). The program puts one in place while its window is open;
// with none the screen shows the rows it is given and binds nothing.
class Rebinding {
public:
    enum class Outcome { Bound,
                         Clash,
                         Cancelled,
                         SaveFailed };

    // One action: its keys and its pad buttons as the bindings spell them.
    struct Row {
        std::vector<std::string> keys;
        std::vector<std::string> pad;
    };

    virtual ~Rebinding() = default;

    // Every action, in the controls file's order.
    virtual std::vector<Row> rows() const = 0;
    // The next key (or pad button, with `pad`) the window gets binds action `row`.
    virtual void capture(std::size_t row, bool pad) = 0;
    // The row being captured, while waiting for the key or asking about a clash.
    virtual std::optional<std::size_t> capturedRow() const = 0;
    // The row that already holds the pressed key, while the clash waits for an answer.
    virtual std::optional<std::size_t> clashRow() const = 0;
    // Whether the capture is for a pad button.
    virtual bool capturesPad() const = 0;
    // Waiting for the key: the window's keys go to the capture, not to the game.
    bool isWaiting() const { return capturedRow() && !clashRow(); }
    virtual void confirmSwap() = 0;
    virtual void cancel() = 0;
    virtual void resetToDefaults() = 0;

    // Told after each capture ends or asks about a clash; null: nobody listens.
    void onOutcome(std::function<void(Outcome)> listener) { _listener = std::move(listener); }

    // The program's, while its window is open; null otherwise.
    static void set(Rebinding* rebinding);
    static Rebinding* current();

protected:
    void tell(Outcome outcome) const
    {
        if (_listener) {
            _listener(outcome);
        }
    }

private:
    std::function<void(Outcome)> _listener;
};
