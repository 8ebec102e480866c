#pragma once

namespace tessivo {

// A screen that may refuse the back action: the stack asks the screen's
// component before it closes one of the screens of its veto table. True lets
// the screen close; false keeps it (the screen may act on the refusal itself).
class BackVeto {
public:
    virtual ~BackVeto() = default;
    virtual bool OnBackButton() = 0;
};

} // namespace tessivo
