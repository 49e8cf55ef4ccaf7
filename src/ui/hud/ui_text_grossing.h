#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"

namespace sr {

class Label;

/// A number that counts from an old value to a new one over a fixed time (the coin counter).
class UITextGrossing : public Component {
public:
    Seconds duration{1};
    bool _useFormatMoney = true;
    Label* text = nullptr;  // the label of its own node unless set

    void StartAnimation(std::int64_t value, std::int64_t oldValue, bool useFormatMoney, bool startFromZero,
                        std::string sufix);
    void Restart();
    /// The number shown `elapsed` into a count from `start` by `difference`; exact in 64 bits.
    [[nodiscard]] static std::int64_t ValueAt(std::int64_t start, std::int64_t difference, Seconds elapsed,
                                              Seconds duration);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Write(std::int64_t value);

    std::string _sufix;
    std::int64_t _startValue = 0;
    std::int64_t _value = 0;
    bool _enable = false;
    Seconds _startTime{0};
};

}  // namespace sr
