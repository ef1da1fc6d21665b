// A doubly linked list of pointers with a cursor: the style library keeps its
// styles in one, in library order, and the modal dialogs keep their stack in
// another.
//
// The list owns its nodes, not the data they point to, with one exception: a
// text node (PushBackText) owns a heap copy of its text until the text is
// taken out of the list, when it becomes the taker's (free it with FreeText).
// The count is 16-bit; a push or insert that would pass 0xFFFF nodes, or that
// finds no memory, is refused.
#pragma once

#include <cstdint>
#include <functional>

// Answers of a sorted-insert comparator, given the new data and one element.
enum SortedInsertAnswer : int {
    kInsertBefore = 1,  // insert the new data before this element
    kInsertAfter = 2,   // insert it right after this element
    kInsertRefuse = 3,  // do not insert it at all
    // anything else: go on with the next element
};

class LinkedList {
public:
    using Comparator = std::function<int(const void* newData, const void* element)>;

    LinkedList() = default;
    ~LinkedList();
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    bool PushFront(void* data);
    bool PushBack(void* data);
    // A node that owns a copy of `text`, at the back.
    bool PushBackText(const char* text);
    // Before or after the cursor's node; with no cursor, at the front (before)
    // or the back (after). The cursor stays where it was.
    bool InsertBeforeCursor(void* data);
    bool InsertAfterCursor(void* data);
    // Walks the list front to back, inserting before the first element for
    // which the comparator answers kInsertBefore, after the first one that
    // answers kInsertAfter, nowhere when one answers kInsertRefuse, and at the
    // back when none stops the walk. True when the data was inserted.
    bool InsertSorted(void* data, const Comparator& compare);

    // The cursor walk: First puts the cursor on the head, Next moves it on;
    // both return the data there, or null at the end (the cursor then rests
    // on nothing). Current is the data under the cursor.
    void* First();
    void* Next();
    void* Current() const;
    // Puts the cursor on the first node holding `data`; false (cursor
    // unchanged) when there is none.
    bool Find(const void* data);

    // Unlinks a node, frees it and returns its data (null for an empty list or
    // no cursor). TakeAtCursor moves the cursor to the previous node; when the
    // head was taken, the cursor rests just before the new head, so that Next
    // returns it and a walk that takes elements still visits every node.
    void* TakeFront();
    void* TakeAtCursor();

    std::uint16_t Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }

    // Frees a text taken out of a text node.
    static void FreeText(void* text);

private:
    struct Node;

    Node* NewNode(void* data, bool ownsText);
    void LinkBefore(Node* node, Node* next);
    void LinkAfter(Node* node, Node* previous);
    void* Unlink(Node* node);

    Node* mHead = nullptr;
    Node* mTail = nullptr;
    Node* mCursor = nullptr;
    // The cursor rests before the head (after TakeAtCursor took the head).
    bool mBeforeHead = false;
    std::uint16_t mCount = 0;
};
