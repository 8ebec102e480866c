#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/BackVeto.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tessivo {

class Button;
class Text;

// What the erasure screens share: the request and the cancellation are dated
// by the maker's server, go to the cloud in two steps, and wait behind a
// blocking overlay for 45 s at most. Then the overlay goes and
// "GDPRConnectionError" opens over the screen; an answer after that is
// dropped, so it cannot change the record or close the error.
class ErasureRoutine : public Component {
public:
    static constexpr double kTimeout = 45;
    static constexpr const char* kTimeoutName = "StartThresholdTimerForDeductGems";

protected:
    // The cancellation: the server time, the profile row's status false and "NULL", the erasure-table item
    // deleted; then the stored request goes and done() runs.
    void StartCancellation(std::function<void()> done);
    // Shows the overlay and starts the time-out; the attempt number that answers must still carry.
    unsigned Begin();
    bool Current(unsigned attempt) const { return attempt == m_attempt && m_busy; }
    // Success: the overlay goes and the time-out is cancelled.
    void Finish();
    void OnDisable() override;

    bool m_busy = false;

private:
    void StartThresholdTimerForDeductGems();
    unsigned m_attempt = 0;
};

// "PersonalizeOfferLegal", from the settings: the maker's line, the policy
// links and the data-request entry (the request, or the pending one).
class PersonalizeLegal final : public Component {
public:
    static constexpr const char* kMakerKey = "maker_name";
    static constexpr const char* kMakerDefault = "Tessivo Games";
    Link<Text> _currentYearText;

    void OnDataRequestButtonPress();
    void DataRequest();
    void OnCloseButtonClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_request, m_close, m_privacy, m_terms;
    Connections m_connections;
};

// "PersonalizeDataDeleteRequest": the erase button asks the server for the
// date and records the request in the cloud, then the pending screen replaces this one.
class PersonalizeDataDeleteRequest final : public ErasureRoutine {
public:
    void OnEraseMyDataClick();
    void OnCloseButtonClick();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Request();

    Link<Button> m_erase, m_close;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

// "PersonalizeDataDeleteInfo": the pending request with its moment; back
// returns to the menu, cancel withdraws the request.
class PersonalizeDataDeleteInfo final : public ErasureRoutine, public BackVeto {
public:
    Link<Text> EraseTimeText;
    bool CancelDataReq = false;

    void OnBackButtonPress();
    void OnBack();
    void OnCancelDataDeleteReq();
    bool OnBackButton() override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_back, m_cancel;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
    bool m_leaving = false;
};

// "PersonalizeDeleteNotice": opened by the menu while a request is pending;
// only the cancellation or quitting (the back key) lead away.
class PersonalizeDeleteNotice final : public ErasureRoutine, public BackVeto {
public:
    Link<Text> EraseDate;
    bool OnCancelErase = false;

    void OnEraseCancelButtonClick();
    bool OnBackButton() override;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_cancel;
    Connections m_connections;
    std::uint64_t m_dumpId = 0;
};

// "GDPRConnectionError": the erasure screens' time-out message.
class GDPRConnectionError final : public Component {
public:
    void OnCloseButtonPressed();
    void OnOkButtonPressed();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Link<Button> m_close, m_ok;
    Connections m_connections;
};

} // namespace tessivo
