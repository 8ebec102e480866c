/*
 * Walks paths between objects of a tree and builds them, the two functions being counterparts.
 * Steps are names looked up with Find, so among siblings of one name a path leads to the first.
 */
#include "engine/Link.h"

#include <vector>

namespace tessivo {

GameObject* ResolveRelativePath(const GameObject& from, const std::string& path)
{
    GameObject* at = const_cast<GameObject*>(&from);
    std::size_t start = 0;
    // start may equal the size, for an empty path or after a trailing slash; that last step is
    // empty and changes nothing. Going above a root makes at null and ends the walk.
    while (at && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (step == "..")
            at = at->Parent();
        else if (!step.empty() && step != ".")
            at = at->Find(step);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return at;
}

std::string RelativePath(const GameObject& from, const GameObject& to)
{
    if (&from == &to)
        return ".";
    std::vector<const GameObject*> up;
    for (const GameObject* o = &from; o; o = o->Parent())
        up.push_back(o);
    // From Root/A/B to Root/C, up holds B, A, Root and down holds C, which gives "../../C".
    std::vector<const GameObject*> down;
    const GameObject* common = nullptr;
    for (const GameObject* o = &to; o; o = o->Parent()) {
        bool found = false;
        for (auto* u : up)
            if (u == o) {
                found = true;
                break;
            }
        if (found) {
            common = o;
            break;
        }
        down.push_back(o);
    }
    std::string path;
    for (const GameObject* o = &from; o && o != common; o = o->Parent())
        path += path.empty() ? ".." : "/..";
    for (auto it = down.rbegin(); it != down.rend(); ++it)
        path += (path.empty() ? "" : "/") + (*it)->Name();
    return path.empty() ? "." : path;
}

} // namespace tessivo
