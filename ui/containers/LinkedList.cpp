/*
 * Keeps untyped pointers in a doubly linked list with one built-in cursor for walking, inserting
 * and removing. Insertions get a node from NewNode and splice it in through LinkBefore, while
 * removals go through Unlink, so the head, tail and count change together. Removing the element at
 * the cursor steps the cursor back, and mBeforeHead marks the spot ahead of the first element, so
 * that Next continues with the element after the removed one. Stored data stays the caller's,
 * except for text copies made by PushBackText.
 */
#include "ui/containers/LinkedList.h"

#include <cstring>
#include <new>

namespace {

constexpr std::uint16_t kMaxCount = 0xFFFF;

}  // namespace

struct LinkedList::Node {
    Node* previous;
    Node* next;
    void* data;
    bool ownsText;
};

LinkedList::~LinkedList()
{
    Node* node = mHead;
    while (node) {
        Node* next = node->next;
        if (node->ownsText)
            FreeText(node->data);
        delete node;
        node = next;
    }
}

void LinkedList::FreeText(void* text)
{
    delete[] static_cast<char*>(text);
}

// Returns null both at the 65535-node limit and when memory runs out. The node is not yet linked,
// so a failed insertion leaves the list unchanged.
LinkedList::Node* LinkedList::NewNode(void* data, bool ownsText)
{
    if (mCount >= kMaxCount)
        return nullptr;
    return new (std::nothrow) Node{nullptr, nullptr, data, ownsText};
}

// A null next means the end of the list. In an empty list mTail is null too, so the node becomes
// both head and tail.
void LinkedList::LinkBefore(Node* node, Node* next)
{
    node->next = next;
    node->previous = next ? next->previous : mTail;
    if (node->previous)
        node->previous->next = node;
    else
        mHead = node;
    if (next)
        next->previous = node;
    else
        mTail = node;
    ++mCount;
}

void LinkedList::LinkAfter(Node* node, Node* previous)
{
    LinkBefore(node, previous ? previous->next : mHead);
}

bool LinkedList::PushFront(void* data)
{
    Node* node = NewNode(data, false);
    if (!node)
        return false;
    LinkBefore(node, mHead);
    return true;
}

bool LinkedList::PushBack(void* data)
{
    Node* node = NewNode(data, false);
    if (!node)
        return false;
    LinkBefore(node, nullptr);
    return true;
}

bool LinkedList::PushBackText(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
        return false;
    if (length)
        std::memcpy(copy, text, length);
    copy[length] = '\0';
    Node* node = NewNode(copy, true);
    if (!node) {
        // No node took over the copy, so it has to be freed here.
        FreeText(copy);
        return false;
    }
    LinkBefore(node, nullptr);
    return true;
}

bool LinkedList::InsertBeforeCursor(void* data)
{
    Node* node = NewNode(data, false);
    if (!node)
        return false;
    LinkBefore(node, mCursor ? mCursor : mHead);
    return true;
}

bool LinkedList::InsertAfterCursor(void* data)
{
    Node* node = NewNode(data, false);
    if (!node)
        return false;
    if (mCursor)
        LinkAfter(node, mCursor);
    else
        LinkBefore(node, nullptr);
    return true;
}

// Walks from the head until compare decides; an answer other than the three named ones moves on,
// and running off the end appends. A false result means either a refusal or a failed node.
bool LinkedList::InsertSorted(void* data, const Comparator& compare)
{
    Node* element = mHead;
    while (element) {
        const int answer = compare(data, element->data);
        if (answer == kInsertRefuse)
            return false;
        if (answer == kInsertBefore || answer == kInsertAfter) {
            Node* node = NewNode(data, false);
            if (!node)
                return false;
            if (answer == kInsertBefore)
                LinkBefore(node, element);
            else
                LinkAfter(node, element);
            return true;
        }
        element = element->next;
    }
    return PushBack(data);
}

void* LinkedList::First()
{
    mCursor = mHead;
    mBeforeHead = false;
    return Current();
}

void* LinkedList::Next()
{
    // Without the flag a null cursor would stay null, as it does once the walk has passed the end.
    if (mBeforeHead) {
        mBeforeHead = false;
        mCursor = mHead;
    } else if (mCursor) {
        mCursor = mCursor->next;
    }
    return Current();
}

void* LinkedList::Current() const
{
    return mCursor ? mCursor->data : nullptr;
}

// Compares the pointers, not what they point to. A miss leaves the cursor where it was.
bool LinkedList::Find(const void* data)
{
    for (Node* node = mHead; node; node = node->next) {
        if (node->data == data) {
            mCursor = node;
            mBeforeHead = false;
            return true;
        }
    }
    return false;
}

// Deletes the node without touching the cursor, so callers must first move a cursor that stands on
// it. Copied text is handed back unfreed.
void* LinkedList::Unlink(Node* node)
{
    if (node->previous)
        node->previous->next = node->next;
    else
        mHead = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        mTail = node->previous;
    --mCount;
    void* data = node->data;
    delete node;
    return data;
}

void* LinkedList::TakeFront()
{
    if (!mHead)
        return nullptr;
    if (mCursor == mHead) {
        mCursor = nullptr;
        mBeforeHead = true;
    }
    return Unlink(mHead);
}

void* LinkedList::TakeAtCursor()
{
    Node* node = mCursor;
    if (!node)
        return nullptr;
    // With A, B, C and the cursor on B, it moves to A and Next gives C. Taking A instead leaves no
    // cursor but sets the flag, so Next gives B.
    mCursor = node->previous;
    mBeforeHead = mCursor == nullptr;
    return Unlink(node);
}
