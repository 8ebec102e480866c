#pragma once

#include "online/AttributeField.h"

#include <vector>

namespace tessivo {

class UserProfileData;

// Where a player record's changes go: the enciphered save file in the private
// data folder and the player's cloud row. A record is given its store by
// whoever owns it (the profile manager gives itself) and never looks its
// owner up; a record given none uses the plain file-and-cloud store.
class UserProfileStore {
public:
    virtual ~UserProfileStore() = default;

    // The record as it is now, to its file; false when it was not written.
    virtual bool Save(const UserProfileData& record);
    // One field's attributes to the player's cloud row, when a gateway is there.
    virtual void Send(std::vector<AttributeField> values);
    // The cloud added coins to the record (its coinsToAdd): the balance changed.
    virtual void CoinsAdded(const UserProfileData& record) {}

    static UserProfileStore& Fallback();
};

} // namespace tessivo
